#pragma once
#include "textout/VWideText.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace NOrvaneUtil {
class IByteSink;

namespace NXml {

// The engine's text sink: every piece of the document is appended here.
class ISerializer {
public:
    virtual ~ISerializer() = default;
    // pText: zero-terminated, never null.
    virtual void WriteString(const wchar_t* pText) = 0;
    virtual void WriteNarrowString(const char* pText) = 0;
    virtual void WriteChar(wchar_t c) = 0;
    virtual void WriteNarrowChar(char c) = 0;
    virtual void WriteUInt(std::uint32_t value) = 0;
    virtual void WriteDouble(double value) = 0;
    virtual void WriteInt(std::int32_t value) = 0;
    virtual void WriteBool(bool value) = 0;
};

// The only output encoding.
constexpr std::int32_t EncodingUtf8 = 2;

// Collects the whole document as wide text and writes it out as UTF-8 in one piece.
//
// Numbers: decimal integers; doubles as printf's "%.15g" (1e-05, 1e+20), with
// magnitudes below the smallest normal double (and -0) written as 0, NaN as
// "nan" and infinities as "inf" and "-inf". Narrow text is widened byte by
// byte as Latin-1.
class VSmartSerializer : public ISerializer {
public:
    VSmartSerializer() = default;
    VSmartSerializer(const VSmartSerializer&) = delete;
    VSmartSerializer& operator=(const VSmartSerializer&) = delete;
    ~VSmartSerializer() override = default;

    void WriteString(const wchar_t* pText) override { mText.append(pText); }
    void WriteNarrowString(const char* pText) override;
    void WriteChar(wchar_t c) override { mText.push_back(c); }
    void WriteNarrowChar(char c) override { mText.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c))); }
    void WriteUInt(std::uint32_t value) override;
    void WriteDouble(double value) override;
    void WriteInt(std::int32_t value) override;
    void WriteBool(bool value) override { mText.push_back(value ? L'1' : L'0'); }

    // Fixes the output encoding. Only UTF-8 is supported: whatever is asked
    // for, the encoding becomes UTF-8 and that is returned.
    std::int32_t RequestEncoding(std::int32_t encoding);
    std::int32_t GetOutputEncoding() const { return mOutputEncoding; }
    bool IsEncodingFixed() const { return mEncodingFixed; }

    // Writes the collected document, in UTF-8, to `sink` with one write (none
    // when there is nothing to write). Returns false when the sink reported a
    // failure. The collected document stays as it is.
    bool WriteToStream(IByteSink& sink);

    std::wstring_view GetCollectedText() const { return mText.view(); }
    // The engine appends escaped text straight into the document through this.
    VWideText& GetCollectedTextBuffer() { return mText; }

protected:
    VWideText mText;
    bool mEncodingFixed = false;
    std::int32_t mOutputEncoding = EncodingUtf8;
};

} // namespace NXml
} // namespace NOrvaneUtil

class VMdxSmartSerializer final : public NOrvaneUtil::NXml::VSmartSerializer {
public:
    // Empties the collected document (its storage is kept for the next one) and
    // opens the encoding choice again.
    virtual void Reset();
};
