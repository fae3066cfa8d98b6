#pragma once
#include "xml/VMdxMarkupTokenWriter.h"

#include <cstdint>

namespace NOrvaneUtil {
namespace NXml {

// Writes an element whose whole content is one value, or a whole comment, in
// one call; everything on one line, followed by a line break when
// `noLineBreak` is zero.
class IMarkupElementWriter {
public:
    virtual ~IMarkupElementWriter() = default;
    virtual IMarkupTokenWriter& GetTokenWriter() = 0;
    virtual void WriteBoolElement(const wchar_t* pName, bool value, int noLineBreak) = 0;
    virtual void WriteDoubleElement(const wchar_t* pName, double value, int noLineBreak) = 0;
    virtual void WriteIntElement(const wchar_t* pName, std::int32_t value, int noLineBreak) = 0;
    virtual void WriteUIntElement(const wchar_t* pName, std::uint32_t value, int noLineBreak) = 0;
    virtual void WriteTextElement(const wchar_t* pName, const wchar_t* pText, int noLineBreak) = 0;
    virtual void WriteOptionalTextElement(const wchar_t* pName, const wchar_t* pText, int noLineBreak) = 0;
    virtual void WriteComment(const wchar_t* pText, int noLineBreak) = 0;
};

class VMarkupElementWriter : public IMarkupElementWriter {
public:
    // Only stored: the token writer may be constructed after this object.
    explicit VMarkupElementWriter(IMarkupTokenWriter* pTokenWriter);
    // Bound to the MDX token writer, the simple elements go to it in one call
    // each (the same token-writer calls, made inside it).
    explicit VMarkupElementWriter(VMdxMarkupTokenWriter* pTokenWriter);
    VMarkupElementWriter(const VMarkupElementWriter&) = delete;
    VMarkupElementWriter& operator=(const VMarkupElementWriter&) = delete;
    ~VMarkupElementWriter() override = default;

    IMarkupTokenWriter& GetTokenWriter() override;
    // Content "1" or "0".
    void WriteBoolElement(const wchar_t* pName, bool value, int noLineBreak) override;
    void WriteDoubleElement(const wchar_t* pName, double value, int noLineBreak) override;
    void WriteIntElement(const wchar_t* pName, std::int32_t value, int noLineBreak) override;
    void WriteUIntElement(const wchar_t* pName, std::uint32_t value, int noLineBreak) override;
    // An empty text gives the start tag directly followed by the end tag.
    void WriteTextElement(const wchar_t* pName, const wchar_t* pText, int noLineBreak) override;
    // Writes nothing at all for an empty text.
    void WriteOptionalTextElement(const wchar_t* pName, const wchar_t* pText, int noLineBreak) override;
    void WriteComment(const wchar_t* pText, int noLineBreak) override;

private:
    IMarkupTokenWriter* mpTokenWriter;
    VMdxMarkupTokenWriter* mpMdxTokenWriter = nullptr;  // the same writer, when it is that one
};

} // namespace NXml
} // namespace NOrvaneUtil
