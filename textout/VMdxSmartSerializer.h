#pragma once
#include "textout/VUtf8Text.h"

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

// Collects the whole document, already encoded as UTF-8, and writes it out in pieces.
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
    void WriteBool(bool value) override { mText.AppendAscii(value ? "1" : "0", 1); }

    // The number texts the Write operations append, into `digits`; each
    // returns the number of characters (ASCII, at most kNumberChars).
    static constexpr std::size_t kNumberChars = 32;
    using VNumberText = char[kNumberChars];
    static std::size_t FormatUInt(std::uint32_t value, VNumberText& digits);
    static std::size_t FormatInt(std::int32_t value, VNumberText& digits);
    static std::size_t FormatDouble(double value, VNumberText& digits);

    // Fixes the output encoding. Only UTF-8 is supported: whatever is asked
    // for, the encoding becomes UTF-8 and that is returned.
    std::int32_t RequestEncoding(std::int32_t encoding);
    std::int32_t GetOutputEncoding() const { return mOutputEncoding; }
    bool IsEncodingFixed() const { return mEncodingFixed; }

    // Writes the collected document, in UTF-8, to `sink` in pieces of
    // kWritePieceBytes (no write when there is nothing to write): one write call
    // of a very large buffer is far slower than many of a moderate size.
    // Returns false when the sink reported a failure. The collected document
    // stays as it is.
    bool WriteToStream(IByteSink& sink);
    static constexpr std::size_t kWritePieceBytes = 1u << 20;

    // From now on each full piece of the document goes to `sink` as the
    // document grows, and WriteToStream then writes what came after the last
    // (false when the sink refused any). Null: the whole document is collected.
    void StreamInto(IByteSink* pSink) noexcept { mText.DrainInto(pSink); }

    // Whether each LF appended from now on is held as CR LF, the output
    // file's line end (off for a new serializer): the document can then go to
    // the file as it stands, without a pass that expands line ends.
    void SetLineFeedsAsCrLf(bool crLf) noexcept { mText.SetLineFeedsAsCrLf(crLf); }

    // Empties the collected document and gives its storage back, keeping only
    // what a small document needs (the first piece, kKeptBytes): a large
    // document's storage is not held between writes.
    void ReleaseStorage() noexcept { mText.Release(kKeptBytes); }
    static constexpr std::size_t kKeptBytes = 1u << 20;
    std::size_t GetCapacity() const noexcept { return mText.capacity(); }

    // The collected document as the file gets it (UTF-8), and decoded back into wide text.
    std::string GetCollectedBytes() const { return mText.Utf8(); }
    std::wstring GetCollectedText() const;
    // The engine appends escaped text straight into the document through this.
    VUtf8Text& GetCollectedTextBuffer() { return mText; }

protected:
    VUtf8Text mText;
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
