/*
 * Writes single-value elements and comments through a token writer, by one of two routes. Bound to
 * the MDX token writer, it formats the value locally and passes name and content on in one call.
 * Bound to any other, it makes separate calls for start tag, content and end tag, with numbers
 * going through that writer's serializer. A change to an element's form therefore has to be made
 * on both routes.
 */
#include "xml/VMarkupElementWriter.h"

namespace NOrvaneUtil {
namespace NXml {

// Leaves the MDX pointer null, so the general route is used even if the object behind the
// interface is an MDX token writer; the static type of the argument decides.
VMarkupElementWriter::VMarkupElementWriter(IMarkupTokenWriter* pTokenWriter) : mpTokenWriter(pTokenWriter) {}

// Both pointers refer to the same object, so calls through either reach the same output.
VMarkupElementWriter::VMarkupElementWriter(VMdxMarkupTokenWriter* pTokenWriter)
    : mpTokenWriter(pTokenWriter), mpMdxTokenWriter(pTokenWriter)
{
}

IMarkupTokenWriter& VMarkupElementWriter::GetTokenWriter() { return *mpTokenWriter; }

void VMarkupElementWriter::WriteBoolElement(const wchar_t* pName, bool value, int noLineBreak)
{
    if (mpMdxTokenWriter) {
        // The 1 after the digit is the length of the content.
        mpMdxTokenWriter->WriteNumberElement(pName, value ? "1" : "0", 1, noLineBreak);
        return;
    }
    // The start tag gets a fixed 1 for its line-break flag so that the value stays on the same
    // line; the caller's flag applies only after the end tag.
    mpTokenWriter->OpenElement(pName, 1, 1);
    mpTokenWriter->GetSerializer().WriteBool(value);
    mpTokenWriter->EndElement(pName, noLineBreak);
}

void VMarkupElementWriter::WriteDoubleElement(const wchar_t* pName, double value, int noLineBreak)
{
    if (mpMdxTokenWriter) {
        // A local buffer that FormatDouble fills, returning the length; it needs to last only
        // until the call below returns.
        VSmartSerializer::VNumberText digits;
        mpMdxTokenWriter->WriteNumberElement(pName, digits, VSmartSerializer::FormatDouble(value, digits), noLineBreak);
        return;
    }
    mpTokenWriter->OpenElement(pName, 1, 1);
    mpTokenWriter->GetSerializer().WriteDouble(value);
    mpTokenWriter->EndElement(pName, noLineBreak);
}

void VMarkupElementWriter::WriteIntElement(const wchar_t* pName, std::int32_t value, int noLineBreak)
{
    if (mpMdxTokenWriter) {
        VSmartSerializer::VNumberText digits;
        mpMdxTokenWriter->WriteNumberElement(pName, digits, VSmartSerializer::FormatInt(value, digits), noLineBreak);
        return;
    }
    mpTokenWriter->OpenElement(pName, 1, 1);
    mpTokenWriter->GetSerializer().WriteInt(value);
    mpTokenWriter->EndElement(pName, noLineBreak);
}

void VMarkupElementWriter::WriteUIntElement(const wchar_t* pName, std::uint32_t value, int noLineBreak)
{
    if (mpMdxTokenWriter) {
        VSmartSerializer::VNumberText digits;
        mpMdxTokenWriter->WriteNumberElement(pName, digits, VSmartSerializer::FormatUInt(value, digits), noLineBreak);
        return;
    }
    mpTokenWriter->OpenElement(pName, 1, 1);
    mpTokenWriter->GetSerializer().WriteUInt(value);
    mpTokenWriter->EndElement(pName, noLineBreak);
}

void VMarkupElementWriter::WriteTextElement(const wchar_t* pName, const wchar_t* pText, int noLineBreak)
{
    if (mpMdxTokenWriter) {
        mpMdxTokenWriter->WriteTextElement(pName, pText, noLineBreak);
        return;
    }
    mpTokenWriter->OpenElement(pName, 1, 1);
    mpTokenWriter->WriteText(pText);
    mpTokenWriter->EndElement(pName, noLineBreak);
}

void VMarkupElementWriter::WriteOptionalTextElement(const wchar_t* pName, const wchar_t* pText, int noLineBreak)
{
    // Reads the first character, so the text must not be null even though it is optional.
    if (pText[0] != L'\0') {
        WriteTextElement(pName, pText, noLineBreak);
    }
}

void VMarkupElementWriter::WriteComment(const wchar_t* pText, int noLineBreak)
{
    // Comments have no single-call route and use the interface for either kind of token writer.
    // Only the end takes the caller's flag, which keeps the delimiters and text together.
    mpTokenWriter->StartComment(1);
    mpTokenWriter->WriteCommentText(pText, 1);
    mpTokenWriter->EndComment(noLineBreak);
}

} // namespace NXml
} // namespace NOrvaneUtil
