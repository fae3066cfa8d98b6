/*
 * Turns a stream of markup tokens into XML text, either through a flat writer that asks the markup
 * and serializer for each piece, or through an indenting writer that appends held bytes to the
 * collected text. A start tag is opened, takes its attributes while still unclosed, is closed,
 * receives content and is then ended; the calls must come in that order, since little of it is
 * checked. The indenting writer also carries a nesting level and a stack of line-break notes from
 * call to call, which decide where the next tag lands. That state belongs to one document, so
 * Reset has to run before the next one.
 */
#include "xml/VMdxMarkupTokenWriter.h"

#include "textout/TextConv.h"
#include "xml/MdxEscape.h"

#include <stdexcept>
#include <string>

namespace NOrvaneUtil {
namespace NXml {

VMarkupTokenWriter::VMarkupTokenWriter(ILexicalMarkup* pLexicalMarkup, ISerializer* pSerializer)
    : mpLexicalMarkup(pLexicalMarkup), mpSerializer(pSerializer)
{
}

// Both accessors dereference the stored pointers, so the two objects must exist by the first call
// and outlive this writer.
ILexicalMarkup& VMarkupTokenWriter::GetLexicalMarkup() { return *mpLexicalMarkup; }
ISerializer& VMarkupTokenWriter::GetSerializer() { return *mpSerializer; }

// The flag is negative: zero writes the break. The string is read from the layout each time, so a
// changed line break takes effect at the next one written.
void VMarkupTokenWriter::WriteLineBreakUnless(int noLineBreak)
{
    if (noLineBreak == 0) {
        mpSerializer->WriteString(mLayout.lineBreak.c_str());
    }
}

// Leaves the attribute value open: each caller writes the value and then the closing quote. The
// name is written as given, without escaping.
void VMarkupTokenWriter::WriteAttributeStart(const wchar_t* pName)
{
    mpSerializer->WriteString(mLayout.attributeSeparator.c_str());
    mpSerializer->WriteString(pName);
    mpSerializer->WriteChar(L'=');
    mpSerializer->WriteString(mpLexicalMarkup->GetAttributeQuote().c_str());
}

void VMarkupTokenWriter::WriteAttribute(const wchar_t* pName, const wchar_t* pValue)
{
    WriteAttributeStart(pName);
    mpSerializer->WriteString(mpLexicalMarkup->EscapeAttributeValue(pValue).c_str());
    mpSerializer->WriteString(mpLexicalMarkup->GetAttributeQuote().c_str());
}

void VMarkupTokenWriter::WriteBoolAttribute(const wchar_t* pName, bool value)
{
    // Attributes spell the words out, unlike the "1" and "0" of the element writer's bool
    // elements.
    WriteAttribute(pName, value ? L"true" : L"false");
}

void VMarkupTokenWriter::WriteDoubleAttribute(const wchar_t* pName, double value)
{
    // Numbers bypass the escaping that WriteAttribute applies; the serializer alone decides how
    // the digits look.
    WriteAttributeStart(pName);
    mpSerializer->WriteDouble(value);
    mpSerializer->WriteString(mpLexicalMarkup->GetAttributeQuote().c_str());
}

void VMarkupTokenWriter::WriteIntAttribute(const wchar_t* pName, std::int32_t value)
{
    WriteAttributeStart(pName);
    mpSerializer->WriteInt(value);
    mpSerializer->WriteString(mpLexicalMarkup->GetAttributeQuote().c_str());
}

void VMarkupTokenWriter::WriteUIntAttribute(const wchar_t* pName, std::uint32_t value)
{
    WriteAttributeStart(pName);
    mpSerializer->WriteUInt(value);
    mpSerializer->WriteString(mpLexicalMarkup->GetAttributeQuote().c_str());
}

void VMarkupTokenWriter::OpenElement(const wchar_t* pName, int closeMode, int noLineBreak)
{
    mpSerializer->WriteString(mpLexicalMarkup->GetTagOpen().c_str());
    mpSerializer->WriteString(pName);
    // With a closeMode other than 1 the tag stays open for attributes, and the caller must finish
    // it with CloseStartTag.
    if (closeMode == 1) {
        mpSerializer->WriteString(mpLexicalMarkup->GetTagClose().c_str());
    }
    WriteLineBreakUnless(noLineBreak);
}

void VMarkupTokenWriter::EndElement(const wchar_t* pName, int noLineBreak)
{
    mpSerializer->WriteString(mpLexicalMarkup->GetEndTagOpen().c_str());
    mpSerializer->WriteString(pName);
    // An end tag finishes with the same delimiter as a start tag, so the closing step is shared;
    // EndComment uses it too, after its dashes.
    CloseStartTag(noLineBreak);
}

void VMarkupTokenWriter::CloseStartTag(int noLineBreak)
{
    mpSerializer->WriteString(mpLexicalMarkup->GetTagClose().c_str());
    WriteLineBreakUnless(noLineBreak);
}

void VMarkupTokenWriter::StartDeclaration(const wchar_t* pKeyword, int sameLine)
{
    mpSerializer->WriteString(mpLexicalMarkup->GetDeclarationOpen().c_str());
    mpSerializer->WriteString(pKeyword);
    mpSerializer->WriteString(sameLine != 0 ? mLayout.attributeSeparator.c_str() : mLayout.lineBreak.c_str());
}

// Declaration text goes out unescaped, because markup characters are part of its syntax; the
// caller must pass it well formed.
void VMarkupTokenWriter::WriteDeclarationText(const wchar_t* pText, int noLineBreak)
{
    mpSerializer->WriteString(pText);
    WriteLineBreakUnless(noLineBreak);
}

void VMarkupTokenWriter::EndDeclaration(int noLineBreak)
{
    mpSerializer->WriteString(mpLexicalMarkup->GetDeclarationClose().c_str());
    WriteLineBreakUnless(noLineBreak);
}

void VMarkupTokenWriter::WriteText(const wchar_t* pText)
{
    mpSerializer->WriteString(mpLexicalMarkup->EscapeText(pText).c_str());
}

void VMarkupTokenWriter::StartComment(int noLineBreak)
{
    mpSerializer->WriteString(mpLexicalMarkup->GetDeclarationOpen().c_str());
    mpSerializer->WriteString(mpLexicalMarkup->GetCommentDashes().c_str());
    WriteLineBreakUnless(noLineBreak);
}

void VMarkupTokenWriter::WriteCommentText(const wchar_t* pText, int noLineBreak)
{
    mpSerializer->WriteString(mpLexicalMarkup->EscapeCommentText(pText).c_str());
    WriteLineBreakUnless(noLineBreak);
}

void VMarkupTokenWriter::EndComment(int noLineBreak)
{
    mpSerializer->WriteString(mpLexicalMarkup->GetCommentDashes().c_str());
    CloseStartTag(noLineBreak);
}

// Yields the declaration opening, the keyword, the name and the value, with one separator between
// them. The value is neither quoted nor escaped here, so pValue has to bring its own quotes.
void VMarkupTokenWriter::WriteEntityDeclaration(const wchar_t* pName, const wchar_t* pValue, int noLineBreak)
{
    StartDeclaration(mLayout.entityKeyword.c_str(), 1);
    mpSerializer->WriteString(pName);
    mpSerializer->WriteString(mLayout.attributeSeparator.c_str());
    mpSerializer->WriteString(pValue);
    EndDeclaration(noLineBreak);
}

void VMarkupTokenWriter::StartElement(const wchar_t* pName)
{
    // Mode 0 leaves the tag open for attributes, and the 1 suppresses a line break that would
    // otherwise fall between the name and the first attribute.
    OpenElement(pName, 0, 1);
}

void VMarkupTokenWriter::WriteRaw(const wchar_t* pText)
{
    mpSerializer->WriteString(pText);
}

} // namespace NXml
} // namespace NOrvaneUtil

using namespace NOrvaneUtil::NXml;

// All writing below appends straight to the serializer's collected text: the
// same bytes WriteString would append, without a virtual call per piece. The
// delimiters, the indentation and the line break are held as bytes, copied
// in one piece where each is written.

VMdxMarkupTokenWriter::VMdxMarkupTokenWriter(VMdxXMLLexicalMarkup* pLexicalMarkup, VMdxSmartSerializer* pSerializer)
    : VMarkupTokenWriter(pLexicalMarkup, pSerializer), mpMdxLexicalMarkup(pLexicalMarkup), mpMdxSerializer(pSerializer)
{
}

VMdxXMLLexicalMarkup& VMdxMarkupTokenWriter::GetLexicalMarkup() { return *mpMdxLexicalMarkup; }
VMdxSmartSerializer& VMdxMarkupTokenWriter::GetSerializer() { return *mpMdxSerializer; }

// Fills the whole delimiter cache and records the line-end rule it was made under. Delimiters()
// calls this again when that rule changes or after Reset; a markup object whose delimiters change
// in mid-document is not noticed.
void VMdxMarkupTokenWriter::LoadDelimiters()
{
    const VMdxXMLLexicalMarkup& markup = *mpMdxLexicalMarkup;
    const VUtf8Text& out = Out();
    mDelimiters.mTagOpen.Set(markup.GetTagOpen(), out);
    mDelimiters.mEndTagOpen.Set(markup.GetEndTagOpen(), out);
    mDelimiters.mTagClose.Set(markup.GetTagClose(), out);
    mDelimiters.mEmptyTagClose.Set(markup.GetEmptyTagClose(), out);
    mDelimiters.mDeclarationOpen.Set(markup.GetDeclarationOpen(), out);
    mDelimiters.mDeclarationClose.Set(markup.GetDeclarationClose(), out);
    mDelimiters.mCommentDashes.Set(markup.GetCommentDashes(), out);
    mDelimiters.mProcessingInstructionOpen.Set(markup.GetProcessingInstructionOpen(), out);
    mDelimiters.mProcessingInstructionClose.Set(markup.GetProcessingInstructionClose(), out);
    mDelimiters.mAttributeQuote.Set(markup.GetAttributeQuote(), out);
    mDelimiters.mAttributeSeparator.Set(mLayout.attributeSeparator, out);
    // EndComment compares this joined form with the end of the collected text to recognise a
    // comment that has no text yet.
    const std::wstring commentOpen = mDelimiters.mDeclarationOpen.mText + mDelimiters.mCommentDashes.mText;
    mDelimiters.mCommentOpenUtf8 = NOrvaneUtil::NTextConv::ToUtf8(commentOpen.data(), commentOpen.data() + commentOpen.size());
    mDelimitersLoaded = true;
    mDelimitersCrLf = out.LineFeedsAsCrLf();
}

// The built indentation is kept on purpose: at level 0 none of it is used, and SetNestingLevel
// compares its unit with the layout before a deeper level relies on it.
void VMdxMarkupTokenWriter::Reset()
{
    mNestingLevel = 0;
    mElementCount = 0;
    mLineBreakStack.clear();
    mDelimitersLoaded = false;
    mLineBreakLoaded = false;
}

namespace {

// The layout strings are a unit or two long and compared at every use: an
// inline loop, not a library comparison call.
bool SameText(const std::wstring& a, const std::wstring& b)
{
    // Equal sizes are also what keeps the index into b within range below.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

} // namespace

void VMdxMarkupTokenWriter::WriteLineBreak()
{
    // The line break is read at every use, as its bytes are held: compared, not converted.
    VUtf8Text& out = Out();
    // The line-end rule is part of the comparison because the same line break string can stand for
    // different bytes under each rule. The loaded flag covers the first use, when an empty line
    // break would match the empty initial text.
    if (!mLineBreakLoaded || mLineBreakCrLf != out.LineFeedsAsCrLf() || !SameText(mLayout.lineBreak, mLineBreakUsed.mText)) {
        mLineBreakUsed.Set(mLayout.lineBreak, out);
        mLineBreakCrLf = out.LineFeedsAsCrLf();
        mLineBreakLoaded = true;
    }
    mLineBreakUsed.AppendTo(out);
}

// Returns whether the latest noted tag close was followed by a line break. Entries do not match
// open elements one to one: StartElement and CloseStartTag push one each, while EndElement pops
// one and pushes one, so entries can pile up until Reset.
bool VMdxMarkupTokenWriter::PopLineBreak()
{
    // More ends than starts is a caller error; an empty stack reads as "no line break".
    if (mLineBreakStack.empty()) {
        return false;
    }
    const bool written = mLineBreakStack.back() != 0;
    mLineBreakStack.pop_back();
    return written;
}

void VMdxMarkupTokenWriter::SetNestingLevel(std::uint32_t level)
{
    // Rebuilt only when the indent unit (or the line-end rule) changed since the last change of level.
    const VUtf8Text& out = Out();
    if (mIndentCrLf != out.LineFeedsAsCrLf() || !SameText(mLayout.indentUnit, mIndentUnitUsed.mText)) {
        mIndentUnitUsed.Set(mLayout.indentUnit, out);
        mIndentCrLf = out.LineFeedsAsCrLf();
        mIndentation.clear();
        mIndentationBytes.clear();
        // Building the deepest level once lets every level use a prefix: with a one-tab unit,
        // level 3 is the first 3 characters. The level cannot pass the limit, because
        // BeginStartTag checks it before OpenElement raises it, so the prefix stays within the
        // string.
        for (std::uint32_t i = 0; i < kMaxNestingLevel; ++i) {
            mIndentation.append(mIndentUnitUsed.mText);
            mIndentationBytes.append(mIndentUnitUsed.mBytes);
        }
    }
    mNestingLevel = level;
}

void VMdxMarkupTokenWriter::IncreaseIndent()
{
    SetNestingLevel(mNestingLevel + 1);
}

void VMdxMarkupTokenWriter::DecreaseIndent()
{
    // At level 0 (more ends than starts) stay there instead of wrapping around.
    SetNestingLevel(mNestingLevel == 0 ? 0 : mNestingLevel - 1);
}

void VMdxMarkupTokenWriter::WriteAttributeStart(const wchar_t* pName)
{
    // Delimiters() refreshes the cache here, which is why the attribute methods can read
    // mDelimiters directly for the closing quote.
    const VDelimiters& delimiters = Delimiters();
    VUtf8Text& out = Out();
    delimiters.mAttributeSeparator.AppendTo(out);
    out.AppendShort(pName);
    out.AppendAscii("=", 1);
    delimiters.mAttributeQuote.AppendTo(out);
}

void VMdxMarkupTokenWriter::WriteAttribute(const wchar_t* pName, const wchar_t* pValue)
{
    WriteAttributeStart(pName);
    VUtf8Text& out = Out();
    // Escapes straight into the document, so no temporary string is made for the value.
    NMdxEscape::AppendAttributeValue(out, pValue);
    mDelimiters.mAttributeQuote.AppendTo(out);
}

void VMdxMarkupTokenWriter::WriteBoolAttribute(const wchar_t* pName, bool value)
{
    WriteAttribute(pName, value ? L"true" : L"false");
}

void VMdxMarkupTokenWriter::WriteDoubleAttribute(const wchar_t* pName, double value)
{
    WriteAttributeStart(pName);
    mpMdxSerializer->WriteDouble(value);
    mDelimiters.mAttributeQuote.AppendTo(Out());
}

void VMdxMarkupTokenWriter::WriteIntAttribute(const wchar_t* pName, std::int32_t value)
{
    WriteAttributeStart(pName);
    mpMdxSerializer->WriteInt(value);
    mDelimiters.mAttributeQuote.AppendTo(Out());
}

void VMdxMarkupTokenWriter::WriteUIntAttribute(const wchar_t* pName, std::uint32_t value)
{
    WriteAttributeStart(pName);
    mpMdxSerializer->WriteUInt(value);
    mDelimiters.mAttributeQuote.AppendTo(Out());
}

void VMdxMarkupTokenWriter::CheckNesting() const
{
    // The level equals the number of elements already open, so an element inside 999 others is
    // accepted and one inside 1000 others throws.
    if (mNestingLevel >= kMaxNestingLevel) {
        throw std::length_error("the document nests elements deeper than " + std::to_string(kMaxNestingLevel) +
                                " levels");
    }
}

VUtf8Text& VMdxMarkupTokenWriter::BeginStartTag(const wchar_t* pName)
{
    // Checking before anything is counted or appended means a refused element leaves the text, the
    // count and the level as they were.
    CheckNesting();
    ++mElementCount;
    VUtf8Text& out = Out();
    WriteIndentation(out);
    Delimiters().mTagOpen.AppendTo(out);
    out.AppendShort(pName);
    return out;
}

void VMdxMarkupTokenWriter::OpenElement(const wchar_t* pName, int closeMode, int noLineBreak)
{
    VUtf8Text& out = BeginStartTag(pName);
    if (closeMode == 1) {
        Delimiters().mTagClose.AppendTo(out);
    }
    WriteLineBreakUnless(noLineBreak);
    // The entry tells the matching end tag whether it starts on a fresh line. The level rises only
    // after the tag is written, so the tag itself sits at its parent's inner level and its
    // children one unit deeper.
    PushLineBreak(noLineBreak == 0);
    IncreaseIndent();
}

void VMdxMarkupTokenWriter::StartElement(const wchar_t* pName)
{
    OpenElement(pName, 0, 1);
}

template <class Content>
void VMdxMarkupTokenWriter::WriteOneLineElement(const wchar_t* pName, int noLineBreak, Content content)
{
    // OpenElement(name, 1, 1) pushes "no line break" and goes one level in,
    // EndElement pops that entry, comes back and pushes its own: the level
    // and the indentation stay as they were (rebuilt only when the indent unit
    // changed), and one entry is pushed.
    VUtf8Text& out = BeginStartTag(pName);
    // The end tag follows the content directly, without looking at the stack, so no whitespace can
    // enter the value. A text of "5" in an element "n" gives <n>5</n> with the usual delimiters.
    const VDelimiters& delimiters = Delimiters();
    delimiters.mTagClose.AppendTo(out);
    content(out);
    delimiters.mEndTagOpen.AppendTo(out);
    out.AppendShort(pName);
    delimiters.mTagClose.AppendTo(out);
    WriteLineBreakUnless(noLineBreak);
    PushLineBreak(noLineBreak == 0);
    // OpenElement and EndElement would pick up a changed indent unit through their level changes.
    // This element makes none, so setting the same level again forces the rebuild.
    if (mIndentCrLf != out.LineFeedsAsCrLf() || !SameText(mLayout.indentUnit, mIndentUnitUsed.mText)) {
        SetNestingLevel(mNestingLevel);
    }
}

void VMdxMarkupTokenWriter::WriteTextElement(const wchar_t* pName, const wchar_t* pText, int noLineBreak)
{
    WriteOneLineElement(pName, noLineBreak, [pText](VUtf8Text& out) { NMdxEscape::AppendText(out, pText); });
}

void VMdxMarkupTokenWriter::WriteNumberElement(const wchar_t* pName, const char* pDigits, std::size_t nDigits,
                                               int noLineBreak)
{
    WriteOneLineElement(pName, noLineBreak,
                        [pDigits, nDigits](VUtf8Text& out) { out.AppendAscii(pDigits, nDigits); });
}

// Pushes an entry besides the one OpenElement left. As EndElement and EndComment also finish here,
// the top of the stack describes the most recent tag or comment close.
void VMdxMarkupTokenWriter::CloseStartTag(int noLineBreak)
{
    Delimiters().mTagClose.AppendTo(Out());
    WriteLineBreakUnless(noLineBreak);
    PushLineBreak(noLineBreak == 0);
}

void VMdxMarkupTokenWriter::EndElement(const wchar_t* pName, int noLineBreak)
{
    const VDelimiters& delimiters = Delimiters();
    // The level must drop before the indentation is written, or the end tag would line up with the
    // children instead of its own start tag.
    DecreaseIndent();
    VUtf8Text& out = Out();
    // After <a> and a line break the popped entry is 1 and </a> is indented; after <a> with no
    // break it is 0 and </a> follows the content directly.
    if (PopLineBreak()) {
        WriteIndentation(out);
    }
    delimiters.mEndTagOpen.AppendTo(out);
    out.AppendShort(pName);
    CloseStartTag(noLineBreak);
}

// Ends an element whose start tag is still open, as StartElement leaves it; calling CloseStartTag
// first would leave an extra entry on the stack.
void VMdxMarkupTokenWriter::EndEmptyElement(int noLineBreak)
{
    Delimiters().mEmptyTagClose.AppendTo(Out());
    WriteLineBreakUnless(noLineBreak);
    // Discards the entry OpenElement pushed and adds none, so the enclosing end tag goes by the
    // entry from before this element.
    PopLineBreak();
    DecreaseIndent();
}

// Text leaves the line-break stack alone. If the start tag was followed by a break, the end tag is
// still indented and that whitespace joins the content, so exact text needs a start tag without
// one.
void VMdxMarkupTokenWriter::WriteText(const wchar_t* pText)
{
    NMdxEscape::AppendText(Out(), pText);
}

// A comment gets no indentation, unlike processing instructions and declarations, and leaves the
// nesting level unchanged.
void VMdxMarkupTokenWriter::StartComment(int noLineBreak)
{
    const VDelimiters& delimiters = Delimiters();
    VUtf8Text& out = Out();
    delimiters.mDeclarationOpen.AppendTo(out);
    delimiters.mCommentDashes.AppendTo(out);
    WriteLineBreakUnless(noLineBreak);
}

void VMdxMarkupTokenWriter::WriteCommentText(const wchar_t* pText, int noLineBreak)
{
    NMdxEscape::AppendCommentText(Out(), pText);
    WriteLineBreakUnless(noLineBreak);
}

void VMdxMarkupTokenWriter::EndComment(int noLineBreak)
{
    const VDelimiters& delimiters = Delimiters();
    VUtf8Text& out = Out();
    // A comment text ending in a hyphen would run into the closing dashes
    // ("--->" is ill-formed): a space keeps them apart. The escaped text never
    // holds two hyphens in a row, so a trailing one is the text's unless the
    // comment is empty and it belongs to the opening "<!--".
    const std::wstring& dashes = delimiters.mCommentDashes.mText;
    // A text of "a-" becomes <!--a- -->, while an empty comment ends in its own opening and stays
    // <!---->. A text of "--" was escaped to "-&#45;", ends in a semicolon and needs no space.
    if (!out.HasPendingHalf() && out.EndsWith("-") && !dashes.empty() && dashes.front() == L'-' &&
        !out.EndsWith(mDelimiters.mCommentOpenUtf8))
        out.push_back(L' ');
    delimiters.mCommentDashes.AppendTo(out);
    // This pushes a line-break entry as a tag does, so an end tag right after the comment is
    // indented only if the comment was followed by a break.
    CloseStartTag(noLineBreak);
}

// Indents at the current level but neither raises it nor pushes an entry, so an instruction
// between tags does not affect how the next end tag is placed.
void VMdxMarkupTokenWriter::StartProcessingInstruction(const wchar_t* pTarget, int sameLine)
{
    const VDelimiters& delimiters = Delimiters();
    VUtf8Text& out = Out();
    WriteIndentation(out);
    delimiters.mProcessingInstructionOpen.AppendTo(out);
    NMdxEscape::AppendProcessingInstructionTarget(out, pTarget);
    if (sameLine != 0)
        delimiters.mAttributeSeparator.AppendTo(out);
    else
        WriteLineBreak();
}

void VMdxMarkupTokenWriter::WriteProcessingInstructionText(const wchar_t* pText, int noLineBreak)
{
    NMdxEscape::AppendProcessingInstructionText(Out(), pText);
    WriteLineBreakUnless(noLineBreak);
}

void VMdxMarkupTokenWriter::EndProcessingInstruction(int noLineBreak)
{
    Delimiters().mProcessingInstructionClose.AppendTo(Out());
    WriteLineBreakUnless(noLineBreak);
}

// The keyword is appended unescaped, at the current indentation. Declarations stay outside the
// element bookkeeping: neither start nor end touches the level or the line-break stack.
void VMdxMarkupTokenWriter::StartDeclaration(const wchar_t* pKeyword, int sameLine)
{
    const VDelimiters& delimiters = Delimiters();
    VUtf8Text& out = Out();
    WriteIndentation(out);
    delimiters.mDeclarationOpen.AppendTo(out);
    out.append(pKeyword);
    if (sameLine != 0)
        delimiters.mAttributeSeparator.AppendTo(out);
    else
        WriteLineBreak();
}

void VMdxMarkupTokenWriter::WriteDeclarationText(const wchar_t* pText, int noLineBreak)
{
    Out().append(pText);
    WriteLineBreakUnless(noLineBreak);
}

void VMdxMarkupTokenWriter::EndDeclaration(int noLineBreak)
{
    Delimiters().mDeclarationClose.AppendTo(Out());
    WriteLineBreakUnless(noLineBreak);
}

void VMdxMarkupTokenWriter::WriteEntityDeclaration(const wchar_t* pName, const wchar_t* pValue, int noLineBreak)
{
    StartDeclaration(mLayout.entityKeyword.c_str(), 1);
    VUtf8Text& out = Out();
    out.append(pName);
    // StartDeclaration has just refreshed the delimiters, so the separator can be read directly.
    mDelimiters.mAttributeSeparator.AppendTo(out);
    out.append(pValue);
    EndDeclaration(noLineBreak);
}

// Appends without escaping and without any bookkeeping: tags inside pText are not counted,
// indented or checked against the nesting limit, and the caller answers for their being well
// formed.
void VMdxMarkupTokenWriter::WriteRaw(const wchar_t* pText)
{
    Out().append(pText);
}
