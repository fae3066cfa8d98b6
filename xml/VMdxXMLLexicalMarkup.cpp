#include "xml/VMdxXMLLexicalMarkup.h"

#include "xml/MdxEscape.h"

namespace NOrvaneUtil {
namespace NXml {

std::wstring VXMLLexicalMarkup::GetTagOpen() const { return L"<"; }
std::wstring VXMLLexicalMarkup::GetEndTagOpen() const { return L"</"; }
// Ends start tags and end tags and, after the dashes, comments as well.
std::wstring VXMLLexicalMarkup::GetTagClose() const { return L">"; }
std::wstring VXMLLexicalMarkup::GetDeclarationOpen() const { return L"<!"; }
std::wstring VXMLLexicalMarkup::GetDeclarationClose() const { return L">"; }
std::wstring VXMLLexicalMarkup::GetSectionOpen() const { return L"["; }
std::wstring VXMLLexicalMarkup::GetSectionClose() const { return L"]"; }
std::wstring VXMLLexicalMarkup::GetCommentDashes() const { return L"--"; }
// Must be a character that EscapeAttributeValue replaces, or a value holding it would end the
// attribute early.
std::wstring VXMLLexicalMarkup::GetAttributeQuote() const { return L"'"; }

std::wstring VXMLLexicalMarkup::EscapeAttributeValue(const wchar_t* pText) const
{
    return NMdxEscape::GenericAttributeValue(pText);
}

std::wstring VXMLLexicalMarkup::EscapeText(const wchar_t* pText) const
{
    return NMdxEscape::GenericText(pText);
}

// Entity references are not recognised inside XML comments, so the replacements used above would
// not work here.
std::wstring VXMLLexicalMarkup::EscapeCommentText(const wchar_t* pText) const
{
    return NMdxEscape::CommentText(pText);
}

} // namespace NXml
} // namespace NOrvaneUtil

using namespace NOrvaneUtil::NXml;

std::wstring VMdxXMLLexicalMarkup::GetAttributeQuote() const { return L"'"; }

std::wstring VMdxXMLLexicalMarkup::EscapeAttributeValue(const wchar_t* pText) const
{
    std::wstring result;
    NMdxEscape::AppendAttributeValue(result, pText);
    return result;
}

std::wstring VMdxXMLLexicalMarkup::EscapeText(const wchar_t* pText) const
{
    std::wstring result;
    NMdxEscape::AppendText(result, pText);
    return result;
}

std::wstring VMdxXMLLexicalMarkup::EscapeCommentText(const wchar_t* pText) const
{
    return NMdxEscape::CommentText(pText);
}

// Written in place of the tag close when an element has no content, as in "<a/>".
std::wstring VMdxXMLLexicalMarkup::GetEmptyTagClose() const { return L"/>"; }
std::wstring VMdxXMLLexicalMarkup::GetProcessingInstructionOpen() const { return L"<?"; }
std::wstring VMdxXMLLexicalMarkup::GetProcessingInstructionClose() const { return L"?>"; }
