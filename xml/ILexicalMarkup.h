#pragma once
#include <string>

namespace NOrvaneUtil {
namespace NXml {

// The engine's single source of delimiters and escapes. Every result is a new
// string owned by the caller.
class ILexicalMarkup {
public:
    virtual std::wstring GetTagOpen() const = 0;
    virtual std::wstring GetEndTagOpen() const = 0;
    virtual std::wstring GetTagClose() const = 0;
    virtual std::wstring GetDeclarationOpen() const = 0;
    virtual std::wstring GetDeclarationClose() const = 0;
    virtual std::wstring GetSectionOpen() const = 0;
    virtual std::wstring GetSectionClose() const = 0;
    virtual std::wstring GetCommentDashes() const = 0;
    virtual std::wstring GetAttributeQuote() const = 0;
    // pText: zero-terminated, never null.
    virtual std::wstring EscapeAttributeValue(const wchar_t* pText) const = 0;
    virtual std::wstring EscapeText(const wchar_t* pText) const = 0;
    virtual std::wstring EscapeCommentText(const wchar_t* pText) const = 0;
    virtual ~ILexicalMarkup() = default;
};

} // namespace NXml
} // namespace NOrvaneUtil
