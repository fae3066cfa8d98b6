/*
 * Pins the exact text the token writers produce for given sequences of calls. Most tests drive the
 * fixture's token writer, directly or through the element writer bound to it, and compare what the
 * serializer has collected. Two kinds of state carry from one call to the next: the token writer
 * keeps the nesting level, the indentation and a stack of line-break entries, while the serializer
 * keeps the text, so a new document needs both reset. Where a call takes a line-break flag, 1
 * keeps what follows on the same line and 0 leaves the break to the layout. The last layout mode
 * applied is remembered for the whole process, beyond a single test.
 */
#include "EngineFixture.h"

#include <functional>
#include <stdexcept>

using NOrvaneUtil::NXml::ILexicalMarkup;
using NOrvaneUtil::NXml::VMarkupTokenWriter;
using NRoMDX30Writer::ApplyLayoutMode;

namespace {

// The document of four lines: root with an attribute, a text child, an empty child.
void WriteFourLineDocument(VMdxMarkupTokenWriter& tokens, NOrvaneUtil::NXml::VMarkupElementWriter& elements)
{
    // Each start has its end here, so a writer that begins at level 0 finishes at level 0. Callers
    // rely on that when they check the level afterwards, or when they begin at another level to
    // show a shift.
    tokens.StartElement(L"MDX");
    tokens.WriteAttribute(L"VERSION", L"3.0");
    tokens.CloseStartTag(0);
    elements.WriteTextElement(L"NAME", L"a&b", 0);
    tokens.StartElement(L"EMPTY");
    tokens.EndEmptyElement(0);
    tokens.EndElement(L"MDX", 0);
}

struct VLayoutCase {
    // Becomes the suffix of the generated test name, so it must be unique within the suite and
    // hold only letters, digits and underscores, as GoogleTest demands.
    const char* pName;
    int layout;
    const wchar_t* pExpected;
};

class XmlTokenWriterLayout : public VEngineTest, public ::testing::WithParamInterface<VLayoutCase> {};

TEST_P(XmlTokenWriterLayout, FourLineDocument)
{
    // The layout has to be set before the first token, because line breaks and indentation are
    // decided while the tokens are written.
    ApplyLayoutMode(GetParam().layout, mTokens.Layout());
    WriteFourLineDocument(mTokens, mElements);
    EXPECT_EQ(Text(), GetParam().pExpected);
    // The level is counted in the layouts without indentation too, so it must come back to 0 in
    // all three.
    EXPECT_EQ(mTokens.GetNestingLevel(), 0u);
    EXPECT_EQ(mTokens.GetIndentation(), L"");
}

// The same calls with the same flags run under each mode. Mode 0 gives no line breaks even though
// every flag is 0: a 0 permits a break, and the layout decides whether there is one.
INSTANTIATE_TEST_SUITE_P(Layouts, XmlTokenWriterLayout,
                         ::testing::Values(
                             VLayoutCase{"Indented", 2, L"<MDX VERSION='3.0'>\n  <NAME>a&amp;b</NAME>\n  <EMPTY/>\n</MDX>\n"},
                             VLayoutCase{"LineBreaks", 1, L"<MDX VERSION='3.0'>\n<NAME>a&amp;b</NAME>\n<EMPTY/>\n</MDX>\n"},
                             VLayoutCase{"Compact", 0, L"<MDX VERSION='3.0'><NAME>a&amp;b</NAME><EMPTY/></MDX>"}),
                         [](const ::testing::TestParamInfo<VLayoutCase>& info) { return std::string(info.param.pName); });

using XmlTokenWriter = VEngineTest;

// A start tag is indented by the level before it and an end tag by the level after it, so the two
// line up. C starts at level 2 and gets four spaces, D inside it gets six, and the end tag of C is
// back at four.
TEST_F(XmlTokenWriter, NestedElementsIndentOneUnitPerLevel)
{
    mTokens.StartElement(L"A");
    mTokens.CloseStartTag(0);
    mTokens.StartElement(L"B");
    mTokens.WriteAttribute(L"ID", L"1");
    mTokens.CloseStartTag(0);
    mTokens.StartElement(L"C");
    mTokens.CloseStartTag(0);
    mElements.WriteUIntElement(L"D", 7, 0);
    mTokens.EndElement(L"C", 0);
    mTokens.StartElement(L"E");
    mTokens.EndEmptyElement(0);
    mTokens.EndElement(L"B", 0);
    mTokens.EndElement(L"A", 0);
    EXPECT_EQ(Text(), L"<A>\n"
                      L"  <B ID='1'>\n"
                      L"    <C>\n"
                      L"      <D>7</D>\n"
                      L"    </C>\n"
                      L"    <E/>\n"
                      L"  </B>\n"
                      L"</A>\n");
    EXPECT_EQ(mTokens.GetNestingLevel(), 0u);
}

// A value outside the known modes repeats the layout applied last, by any
// document of the process.
TEST_F(XmlTokenWriter, LayoutOutsideTheKnownModesRepeatsTheLastOneApplied)
{
    // A second engine receives mode 1, so the unindented result in mTokens can only come from the
    // process-wide memory and not from its own earlier layout.
    VEngine other;
    ApplyLayoutMode(1, other.mTokenWriter.Layout());
    ApplyLayoutMode(7, mTokens.Layout());
    WriteFourLineDocument(mTokens, mElements);
    EXPECT_EQ(Text(), L"<MDX VERSION='3.0'>\n<NAME>a&amp;b</NAME>\n<EMPTY/>\n</MDX>\n");
    // The remembered mode outlives this test. Without this call an unknown mode applied later in
    // the process would repeat mode 1.
    ApplyLayoutMode(2, other.mTokenWriter.Layout());
}

TEST_F(XmlTokenWriter, EmptyContentOnTheStartTagLineGivesTagPair)
{
    mTokens.StartElement(L"ROOT");
    mTokens.CloseStartTag(0);
    mTokens.StartElement(L"E");
    // With 1 the end tag follows directly, without break or indentation, which gives a tag pair
    // and not the short empty form.
    mTokens.CloseStartTag(1);
    mTokens.EndElement(L"E", 0);
    mTokens.StartElement(L"F");
    mTokens.CloseStartTag(1);
    mTokens.WriteText(L"x");
    // The 1 belongs to the end tag of F and holds back the break after it, so the end tag of ROOT
    // lands on the same line.
    mTokens.EndElement(L"F", 1);
    mTokens.EndElement(L"ROOT", 0);
    EXPECT_EQ(Text(), L"<ROOT>\n  <E></E>\n  <F>x</F></ROOT>\n");
}

TEST_F(XmlTokenWriter, OpenElementModes)
{
    struct VCase {
        // Exactly 1 closes the start tag within OpenElement; 0 and 2 leave it open for attributes.
        int closeMode;
        // Affects the output only in the rows where OpenElement itself closes the tag; the others
        // take their flag from the later CloseStartTag.
        int noLineBreak;
        const wchar_t* pExpected;
    } cases[] = {
        {1, 0, L"<P>\n  <X>\n  </X>\n</P>\n"},
        {1, 1, L"<P>\n  <X></X>\n</P>\n"},
        // Only exactly 1 closes the start tag.
        {0, 1, L"<P>\n  <X></X>\n</P>\n"},
        {2, 1, L"<P>\n  <X></X>\n</P>\n"},
    };
    for (const VCase& c : cases) {
        // A fresh engine for each row keeps level, line-break entries and text of one case out of
        // the next.
        VEngine engine;
        ApplyLayoutMode(2, engine.mTokenWriter.Layout());
        engine.mTokenWriter.OpenElement(L"P", 1, 0);
        engine.mTokenWriter.OpenElement(L"X", c.closeMode, c.noLineBreak);
        // The tag is still open in these cases, and the end tag would otherwise be written inside
        // it.
        if (c.closeMode != 1) {
            engine.mTokenWriter.CloseStartTag(1);
        }
        engine.mTokenWriter.EndElement(L"X", 0);
        engine.mTokenWriter.EndElement(L"P", 0);
        EXPECT_EQ(engine.Text(), c.pExpected) << c.closeMode << "/" << c.noLineBreak;
    }
}

// In attribute values both quotes, the angle brackets and the ampersand become decimal references,
// whichever quote delimits the value. Numbers go out without padding: 2.5 stays 2.5, and
// 4294967295, the largest 32-bit unsigned value, must not turn negative.
TEST_F(XmlTokenWriter, AttributeForms)
{
    struct VCase {
        std::function<void(VMdxMarkupTokenWriter&)> write;
        const wchar_t* pExpected;
    } cases[] = {
        {[](VMdxMarkupTokenWriter& w) { w.WriteAttribute(L"N", L"it's \"<&>\""); }, L" N='it&#39;s &#34;&#60;&#38;&#62;&#34;'"},
        {[](VMdxMarkupTokenWriter& w) { w.WriteAttribute(L"N", L""); }, L" N=''"},
        {[](VMdxMarkupTokenWriter& w) { w.WriteBoolAttribute(L"B", true); }, L" B='true'"},
        {[](VMdxMarkupTokenWriter& w) { w.WriteBoolAttribute(L"B", false); }, L" B='false'"},
        {[](VMdxMarkupTokenWriter& w) { w.WriteDoubleAttribute(L"D", 2.5); }, L" D='2.5'"},
        {[](VMdxMarkupTokenWriter& w) { w.WriteDoubleAttribute(L"D", 1e20); }, L" D='1e+20'"},
        {[](VMdxMarkupTokenWriter& w) { w.WriteIntAttribute(L"I", -5); }, L" I='-5'"},
        {[](VMdxMarkupTokenWriter& w) { w.WriteUIntAttribute(L"U", 4294967295u); }, L" U='4294967295'"},
    };
    for (const VCase& c : cases) {
        VEngine engine;
        engine.mTokenWriter.StartElement(L"E");
        // Attributes are valid only between StartElement and the call that closes the tag. Each
        // one writes its own leading space, which is why the expected strings begin with one.
        c.write(engine.mTokenWriter);
        engine.mTokenWriter.EndEmptyElement(1);
        EXPECT_EQ(engine.Text(), std::wstring(L"<E") + c.pExpected + L"/>");
    }
}

TEST_F(XmlTokenWriter, TextIsEscapedAsCharacterData)
{
    // Text differs from attribute values: the apostrophe stays as it is, and the other four
    // characters become named entities instead of decimal references.
    mTokens.WriteText(L"a'b\"c<d>e&f");
    EXPECT_EQ(Text(), L"a'b&quot;c&lt;d&gt;e&amp;f");
}

// At level 2 a child element would get four spaces, but the comment opens in column zero, and so
// does its closing line. The end tag of B is then indented as usual, so the comment leaves the
// level alone.
TEST_F(XmlTokenWriter, ElementCommentStartsInFirstColumn)
{
    mTokens.StartElement(L"A");
    mTokens.CloseStartTag(0);
    mTokens.StartElement(L"B");
    mTokens.CloseStartTag(0);
    mTokens.StartComment(1);
    // XML forbids two hyphens in a row inside a comment, so the second becomes a reference. The 0
    // puts the closing dashes on a line of their own.
    mTokens.WriteCommentText(L"x--y", 0);
    mTokens.EndComment(0);
    mTokens.EndElement(L"B", 0);
    mTokens.EndElement(L"A", 0);
    EXPECT_EQ(Text(), L"<A>\n  <B>\n<!--x-&#45;y\n-->\n  </B>\n</A>\n");
}

// Only the opening of the instruction is indented; text and closing delimiter on lines of their
// own start in column zero. The content is not escaped, since XML recognises no references there.
TEST_F(XmlTokenWriter, ProcessingInstructionShapes)
{
    struct VCase {
        // With 1 a space separates the target from the text, with 0 a line break does.
        int sameLine;
        int textNoLineBreak;
        int endNoLineBreak;
        const wchar_t* pExpected;
    } cases[] = {
        {1, 1, 0, L"<R>\n  <?target a<b&c?>\n</R>\n"},
        {0, 0, 0, L"<R>\n  <?target\na<b&c\n?>\n</R>\n"},
        {1, 1, 1, L"<R>\n  <?target a<b&c?></R>\n"},
    };
    for (const VCase& c : cases) {
        VEngine engine;
        ApplyLayoutMode(2, engine.mTokenWriter.Layout());
        VMdxMarkupTokenWriter& w = engine.mTokenWriter;
        w.StartElement(L"R");
        w.CloseStartTag(0);
        w.StartProcessingInstruction(L"target", c.sameLine);
        w.WriteProcessingInstructionText(L"a<b&c", c.textNoLineBreak);
        w.EndProcessingInstruction(c.endNoLineBreak);
        w.EndElement(L"R", 0);
        EXPECT_EQ(engine.Text(), c.pExpected);
    }
}

TEST_F(XmlTokenWriter, DeclarationsAndRawTextAreNotEscaped)
{
    mTokens.StartDeclaration(L"DOCTYPE", 1);
    mTokens.WriteDeclarationText(L"MDX [<&>]", 1);
    mTokens.EndDeclaration(0);
    mTokens.StartElement(L"R");
    mTokens.CloseStartTag(0);
    // The value is written as given, so the caller supplies the quotes around it.
    mTokens.WriteEntityDeclaration(L"ent", L"'<v>'", 0);
    mTokens.StartDeclaration(L"X", 0);
    mTokens.WriteDeclarationText(L"t", 0);
    mTokens.EndDeclaration(0);
    // Raw text gets neither indentation nor a line break after it, so the end tag of R follows on
    // its line.
    mTokens.WriteRaw(L"<raw & text/>");
    mTokens.EndElement(L"R", 0);
    EXPECT_EQ(Text(), L"<!DOCTYPE MDX [<&>]>\n"
                      L"<R>\n"
                      L"  <!ENTITY ent '<v>'>\n"
                      L"  <!X\nt\n>\n"
                      L"<raw & text/></R>\n");
}

TEST_F(XmlTokenWriter, ResetRestoresColumnZeroAfterUnbalancedDocument)
{
    mTokens.StartElement(L"A");
    mTokens.CloseStartTag(0);
    mTokens.StartElement(L"B");
    mTokens.CloseStartTag(0);
    mTokens.StartElement(L"C");
    // C counts although its start tag is still open: the level rises in StartElement, not in
    // CloseStartTag.
    ASSERT_EQ(mTokens.GetNestingLevel(), 3u);

    // Clears level, indentation and line-break entries together. The collected text belongs to the
    // serializer, which has its own reset.
    mTokens.Reset();
    mEngine.mSerializer.Reset();
    EXPECT_EQ(mTokens.GetNestingLevel(), 0u);
    EXPECT_EQ(mTokens.GetIndentation(), L"");
    EXPECT_EQ(mTokens.GetLineBreakStackSize(), 0u);

    WriteFourLineDocument(mTokens, mElements);
    EXPECT_EQ(Text(), L"<MDX VERSION='3.0'>\n  <NAME>a&amp;b</NAME>\n  <EMPTY/>\n</MDX>\n");
}

TEST_F(XmlTokenWriter, WithoutResetAnUnbalancedDocumentShiftsTheNext)
{
    mTokens.StartElement(L"A");
    mTokens.CloseStartTag(0);
    // Only the text is dropped. The writer still stands at level 1 after the break that followed
    // A, so every line of the next document, its first included, moves right by one unit.
    mEngine.mSerializer.Reset();
    WriteFourLineDocument(mTokens, mElements);
    EXPECT_EQ(Text(), L"  <MDX VERSION='3.0'>\n    <NAME>a&amp;b</NAME>\n    <EMPTY/>\n  </MDX>\n");
}

// Surplus ends still write their delimiters and line breaks, but the level stops at 0 instead of
// going below it.
TEST_F(XmlTokenWriter, MoreEndsThanStartsStayAtLevelZero)
{
    mTokens.EndElement(L"X", 0);
    mTokens.EndEmptyElement(0);
    mTokens.EndElement(L"Y", 0);
    EXPECT_EQ(mTokens.GetNestingLevel(), 0u);
    EXPECT_EQ(mTokens.GetIndentation(), L"");
    // The next start tag is not indented.
    mElements.WriteTextElement(L"Z", L"z", 0);
    EXPECT_EQ(Text(), L"</X>\n/>\n</Y>\n<Z>z</Z>\n");
}

TEST_F(XmlTokenWriter, IndentationUsesTheUnitOfTheLastLevelChange)
{
    mTokens.StartElement(L"A");
    mTokens.CloseStartTag(0);           // level 1 built with two spaces
    // The indentation is a string built when the level changes, so a new unit has no effect until
    // the next start or end.
    mTokens.Layout().indentUnit = L"\t";
    mElements.WriteTextElement(L"B", L"", 0);  // still two spaces; levels 2 and 1 rebuilt with TAB
    mElements.WriteTextElement(L"C", L"", 0);
    mTokens.StartElement(L"D");
    mTokens.CloseStartTag(0);
    mElements.WriteTextElement(L"E", L"", 0);
    mTokens.EndElement(L"D", 0);
    mTokens.EndElement(L"A", 0);
    EXPECT_EQ(Text(), L"<A>\n  <B></B>\n\t<C></C>\n\t<D>\n\t\t<E></E>\n\t</D>\n</A>\n");
}

// A balanced document leaves the level at 0 but not the stack empty, so the one says nothing about
// the other; Reset empties the stack.
TEST_F(XmlTokenWriter, LineBreakStackGrowsByTheEndTagPushes)
{
    WriteFourLineDocument(mTokens, mElements);
    // StartElement MDX, its CloseStartTag and its end tag remain; the children's entries
    // were replaced by their end tags' entries or popped.
    EXPECT_EQ(mTokens.GetLineBreakStackSize(), 3u);
}

TEST_F(XmlTokenWriter, GettersReturnTheBoundObjects)
{
    // Addresses are compared, because the writer must work on the very objects it was given and
    // not on copies.
    EXPECT_EQ(&mTokens.GetSerializer(), &mEngine.mSerializer);
    EXPECT_EQ(&mTokens.GetLexicalMarkup(), &mEngine.mLexicalMarkup);
    // Through the interface the getters must reach the same two objects.
    NOrvaneUtil::NXml::IMarkupTokenWriter& base = mTokens;
    EXPECT_EQ(&base.GetSerializer(), &mEngine.mSerializer);
    EXPECT_EQ(&base.GetLexicalMarkup(), &mEngine.mLexicalMarkup);
    EXPECT_EQ(&mElements.GetTokenWriter(), &mTokens);
}

// Markup with other delimiters: the token writer takes every one from it.
class VBracketMarkup : public VMdxXMLLexicalMarkup {
public:
    std::wstring GetTagOpen() const override { return L"{"; }
    std::wstring GetEndTagOpen() const override { return L"{/"; }
    std::wstring GetTagClose() const override { return L"}"; }
    std::wstring GetAttributeQuote() const override { return mQuote; }
    std::wstring GetEmptyTagClose() const override { return L"/}"; }
    // Comments have no delimiters of their own: the declaration opening plus the dashes starts
    // one, and the dashes plus the tag close end it, giving {!~~c~~}.
    std::wstring GetCommentDashes() const override { return L"~~"; }
    std::wstring GetDeclarationOpen() const override { return L"{!"; }
    std::wstring GetProcessingInstructionOpen() const override { return L"{?"; }
    std::wstring GetProcessingInstructionClose() const override { return L"?}"; }
    // Left public so that a test can change the quote between two documents.
    std::wstring mQuote = L"\"";
};

TEST_F(XmlTokenWriter, DelimitersComeFromTheLexicalMarkup)
{
    // Markup and serializer are declared before the writer and so destroyed after it; the writer
    // refers to them by pointer.
    VBracketMarkup markup;
    VMdxSmartSerializer serializer;
    VMdxMarkupTokenWriter tokens(&markup, &serializer);
    ApplyLayoutMode(2, tokens.Layout());
    tokens.StartElement(L"A");
    tokens.WriteAttribute(L"N", L"v'\"");
    tokens.CloseStartTag(1);
    tokens.StartComment(1);
    tokens.WriteCommentText(L"c", 1);
    tokens.EndComment(1);
    tokens.StartProcessingInstruction(L"p", 1);
    // The flag 1 holds back the line break but not the indentation of the next item: the
    // instruction after the comment and B after the instruction each get two spaces in the middle
    // of the line.
    tokens.EndProcessingInstruction(1);
    tokens.StartElement(L"B");
    tokens.EndEmptyElement(1);
    tokens.EndElement(L"A", 1);
    EXPECT_EQ(serializer.GetCollectedText(), L"{A N=\"v&#39;&#34;\"}{!~~c~~}  {?p ?}  {B/}{/A}");

    // Read again after a reset.
    markup.mQuote = L"`";
    tokens.Reset();
    serializer.Reset();
    tokens.StartElement(L"C");
    tokens.WriteIntAttribute(L"I", 1);
    tokens.EndEmptyElement(1);
    EXPECT_EQ(serializer.GetCollectedText(), L"{C I=`1`/}");
}

TEST_F(XmlTokenWriter, FlatBaseWriter)
{
    // Shares the fixture's markup and serializer, so Text() shows its output. The base writer
    // obeys the line-break flags but does not indent: B and the comment inside A start in column
    // zero.
    VMarkupTokenWriter flat(&mEngine.mLexicalMarkup, &mEngine.mSerializer);
    flat.StartElement(L"A");
    flat.WriteAttribute(L"X", L"'");
    flat.WriteUIntAttribute(L"U", 3);
    flat.CloseStartTag(0);
    flat.OpenElement(L"B", 1, 1);
    flat.WriteText(L"<");
    flat.EndElement(L"B", 0);
    flat.StartComment(1);
    flat.WriteCommentText(L"--", 1);
    flat.EndComment(0);
    flat.WriteEntityDeclaration(L"e", L"v", 0);
    flat.EndElement(L"A", 0);
    EXPECT_EQ(Text(), L"<A X='&#39;' U='3'>\n<B>&lt;</B>\n<!---&#45;-->\n<!ENTITY e v>\n</A>\n");
}

// A comment text ending in a hyphen would meet the closing dashes where no
// line break comes between them: a space goes there, and only there.
TEST_F(XmlTokenWriter, TrailingHyphenOfACommentIsKeptApartFromItsEnd)
{
    struct VCase {
        int layout;
        // With 0 the break before the closing dashes still depends on the layout. Mode 0 has none,
        // so "end-" gets a space; in mode 2 the line break already separates the two.
        int textNoLineBreak;
        const wchar_t* pText;
        const wchar_t* pExpected;
    } cases[] = {
        {0, 0, L"end-", L"<!--end- -->"},
        {0, 0, L"-", L"<!--- -->"},
        {0, 0, L"a--", L"<!--a-&#45;-->"},
        {0, 0, L"-a", L"<!---a-->"},
        {0, 0, L"", L"<!---->"},
        {2, 0, L"end-", L"<!--end-\n-->\n"},
        {2, 1, L"end-", L"<!--end- -->\n"},
        {2, 1, L"", L"<!---->\n"},
    };
    for (const VCase& c : cases) {
        VEngine engine;
        ApplyLayoutMode(c.layout, engine.mTokenWriter.Layout());
        VMdxMarkupTokenWriter& w = engine.mTokenWriter;
        w.StartComment(1);
        // In "a--" the second hyphen becomes a reference, so the text no longer ends in a hyphen
        // and needs no space. Empty text gets none either.
        w.WriteCommentText(c.pText, c.textNoLineBreak);
        w.EndComment(0);
        EXPECT_EQ(engine.Text(), c.pExpected) << "layout " << c.layout << ", text " << c.pText;
    }
    VEngine engine;
    // The element writer's single call must keep the same rule.
    engine.mElementWriter.WriteComment(L"x-", 1);
    EXPECT_EQ(engine.Text(), L"<!--x- -->");
}

TEST_F(XmlTokenWriter, ProcessingInstructionTargetAndContentAreMended)
{
    // XML reserves the target "xml", so an underscore goes in front; an empty target becomes a
    // lone underscore.
    mTokens.StartProcessingInstruction(L"xml", 1);
    // A "?>" in the content would end the instruction early, so a space splits it. The control
    // character U+0001 is not allowed in XML 1.0 and becomes U+FFFD.
    mTokens.WriteProcessingInstructionText(L"a?>b\x01", 1);
    mTokens.EndProcessingInstruction(0);
    mTokens.StartProcessingInstruction(L"", 1);
    mTokens.EndProcessingInstruction(0);
    EXPECT_EQ(Text(), L"<?_xml a? >b\uFFFD?>\n<?_ ?>\n");
}

} // namespace

