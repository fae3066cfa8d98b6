#pragma once
#include "xml/ILexicalMarkup.h"

namespace NOrvaneUtil {
namespace NXml {

// Plain XML delimiters and a generic, named-entity escaping.
class VXMLLexicalMarkup : public ILexicalMarkup {
public:
    std::wstring GetTagOpen() const override;
    std::wstring GetEndTagOpen() const override;
    std::wstring GetTagClose() const override;
    std::wstring GetDeclarationOpen() const override;
    std::wstring GetDeclarationClose() const override;
    std::wstring GetSectionOpen() const override;
    std::wstring GetSectionClose() const override;
    std::wstring GetCommentDashes() const override;
    std::wstring GetAttributeQuote() const override;
    std::wstring EscapeAttributeValue(const wchar_t* pText) const override;
    std::wstring EscapeText(const wchar_t* pText) const override;
    std::wstring EscapeCommentText(const wchar_t* pText) const override;
    ~VXMLLexicalMarkup() override = default;
};

} // namespace NXml
} // namespace NOrvaneUtil

// The markup of MDX documents: attribute values in apostrophes, decimal
// references in attribute values, named references in character data.
class VMdxXMLLexicalMarkup : public NOrvaneUtil::NXml::VXMLLexicalMarkup {
public:
    std::wstring GetAttributeQuote() const override;
    // Final: the token writer escapes with the same routines (MdxEscape.h)
    // straight into the document, so these must not change underneath it.
    std::wstring EscapeAttributeValue(const wchar_t* pText) const final;
    std::wstring EscapeText(const wchar_t* pText) const final;
    std::wstring EscapeCommentText(const wchar_t* pText) const final;
    ~VMdxXMLLexicalMarkup() override = default;
    virtual std::wstring GetEmptyTagClose() const;
    virtual std::wstring GetProcessingInstructionOpen() const;
    virtual std::wstring GetProcessingInstructionClose() const;
};
