#include "xml/MdxEscape.h"
#include "xml/VMdxXMLLexicalMarkup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using NOrvaneUtil::NXml::ILexicalMarkup;
using NOrvaneUtil::NXml::VXMLLexicalMarkup;
namespace NMdxEscape = NOrvaneUtil::NXml::NMdxEscape;

namespace {

// The pair for U+1F600, given as two separate units. It therefore stays two units even where
// wchar_t is 32 bits wide and a literal would hold the character as one.
const std::wstring kSurrogatePair{static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(0xDE00)};

TEST(XmlLexicalMarkup, DelimitersOfTheMdxMarkup)
{
    VMdxXMLLexicalMarkup mdx;
    const ILexicalMarkup& markup = mdx;
    struct VCase {
        const char* pWhat;
        // Held as a string so that EXPECT_EQ compares characters; two wchar_t pointers would be
        // compared by address.
        std::wstring actual;
        const wchar_t* pExpected;
    } cases[] = {
        {"TagOpen", markup.GetTagOpen(), L"<"},
        {"EndTagOpen", markup.GetEndTagOpen(), L"</"},
        {"TagClose", markup.GetTagClose(), L">"},
        {"DeclarationOpen", markup.GetDeclarationOpen(), L"<!"},
        {"DeclarationClose", markup.GetDeclarationClose(), L">"},
        {"SectionOpen", markup.GetSectionOpen(), L"["},
        {"SectionClose", markup.GetSectionClose(), L"]"},
        {"CommentDashes", markup.GetCommentDashes(), L"--"},
        {"AttributeQuote", markup.GetAttributeQuote(), L"'"},
        {"EmptyTagClose", mdx.GetEmptyTagClose(), L"/>"},
        {"ProcessingInstructionOpen", mdx.GetProcessingInstructionOpen(), L"<?"},
        {"ProcessingInstructionClose", mdx.GetProcessingInstructionClose(), L"?>"},
    };
    for (const VCase& c : cases) {
        EXPECT_EQ(c.actual, c.pExpected) << c.pWhat;
    }
}

// One input with its expected form in three places. Attribute values use decimal references for
// both quotes, the angle brackets and the ampersand. Text uses named references and keeps the
// apostrophe. Comments change only hyphens.
struct VEscapeCase {
    std::wstring input;
    std::wstring attribute;
    std::wstring text;
    std::wstring comment;
};

// In comments a hyphen becomes &#45; when the input character before it is also a hyphen, so "---"
// gives "-&#45;&#45;" and a single hyphen stays. References in the input are not recognised:
// "&amp;" has its ampersand escaped again. The literal "a\x01" is split before the b because a hex
// escape takes in all hex digits that follow.
const VEscapeCase kEscapeCases[] = {
    {L"", L"", L"", L""},
    {L"plain text", L"plain text", L"plain text", L"plain text"},
    {L"a'b\"d", L"a&#39;b&#34;d", L"a'b&quot;d", L"a'b\"d"},
    {L"x<y>&z", L"x&#60;y&#62;&#38;z", L"x&lt;y&gt;&amp;z", L"x<y>&z"},
    {L"<>", L"&#60;&#62;", L"&lt;&gt;", L"<>"},
    {L"&amp;", L"&#38;amp;", L"&amp;amp;", L"&amp;"},
    {L"\"'\"'", L"&#34;&#39;&#34;&#39;", L"&quot;'&quot;'", L"\"'\"'"},
    {L"a--b", L"a--b", L"a--b", L"a-&#45;b"},
    {L"---", L"---", L"---", L"-&#45;&#45;"},
    {L"--x", L"--x", L"--x", L"-&#45;x"},
    {L"a-b-c", L"a-b-c", L"a-b-c", L"a-b-c"},
    {L"-", L"-", L"-", L"-"},
    {L"end-", L"end-", L"end-", L"end-"},
    {L"a--b---c", L"a--b---c", L"a--b---c", L"a-&#45;b-&#45;&#45;c"},
    {L"line1\r\nline2\ttab\r", L"line1\r\nline2\ttab\r", L"line1\r\nline2\ttab\r", L"line1\r\nline2\ttab\r"},
    // Characters no XML 1.0 document can hold become U+FFFD, also next to a
    // hyphen and an escaped character.
    {L"a\x01" L"b\x08\x0B\x0C\x0E\x1F", L"a\uFFFDb\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD", L"a\uFFFDb\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD",
     L"a\uFFFDb\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
    {L"-\x01-<\x1B", L"-\uFFFD-&#60;\uFFFD", L"-\uFFFD-&lt;\uFFFD", L"-\uFFFD-<\uFFFD"},
    {L"\uFFFE\uFFFF\uFFFD\uFFFC", L"\uFFFD\uFFFD\uFFFD\uFFFC", L"\uFFFD\uFFFD\uFFFD\uFFFC", L"\uFFFD\uFFFD\uFFFD\uFFFC"},
    // The DEL and C1 controls are XML characters.
    {L"\x7F\x80\x9F", L"\x7F\x80\x9F", L"\x7F\x80\x9F", L"\x7F\x80\x9F"},
    // Units above 255 whose low byte is a special character are not special.
    {L"\u0122\u0126\u0127\u013C\u013E\u012D", L"\u0122\u0126\u0127\u013C\u013E\u012D",
     L"\u0122\u0126\u0127\u013C\u013E\u012D", L"\u0122\u0126\u0127\u013C\u013E\u012D"},
    {L"\u00E9\u00FF\u20AC<", L"\u00E9\u00FF\u20AC&#60;", L"\u00E9\u00FF\u20AC&lt;", L"\u00E9\u00FF\u20AC<"},
    {L"a" + kSurrogatePair + L"&", L"a" + kSurrogatePair + L"&#38;", L"a" + kSurrogatePair + L"&amp;",
     L"a" + kSurrogatePair + L"&"},
};

TEST(XmlLexicalMarkup, MdxEscapingTable)
{
    VMdxXMLLexicalMarkup mdx;
    const ILexicalMarkup& markup = mdx;
    for (const VEscapeCase& c : kEscapeCases) {
        EXPECT_EQ(markup.EscapeAttributeValue(c.input.c_str()), c.attribute) << "attribute of " << c.input;
        EXPECT_EQ(markup.EscapeText(c.input.c_str()), c.text) << "text of " << c.input;
        EXPECT_EQ(markup.EscapeCommentText(c.input.c_str()), c.comment) << "comment of " << c.input;
    }
}

TEST(XmlLexicalMarkup, AppendingEscapesKeepWhatIsAlreadyThere)
{
    for (const VEscapeCase& c : kEscapeCases) {
        // The prefixes show that the functions append and do not assign. The comment starts with a
        // hyphen on purpose: for the input "-" the result is "--", with no reference where the two
        // parts meet.
        std::wstring attribute = L"[", text = L"[", comment = L"-";
        NMdxEscape::AppendAttributeValue(attribute, c.input.c_str());
        NMdxEscape::AppendText(text, c.input.c_str());
        NMdxEscape::AppendCommentText(comment, c.input.c_str());
        EXPECT_EQ(attribute, L"[" + c.attribute);
        EXPECT_EQ(text, L"[" + c.text);
        // The hyphen rule looks at the input only, not at what precedes it in the output.
        EXPECT_EQ(comment, L"-" + c.comment);
    }
}

TEST(XmlLexicalMarkup, FileCommentEscapeMatchesTheCommentEscape)
{
    // Ties the two comment escapes together, so a change to the rule in one of them has to be made
    // in the other.
    VMdxXMLLexicalMarkup mdx;
    for (const VEscapeCase& c : kEscapeCases) {
        EXPECT_EQ(NMdxEscape::CommentText(c.input.c_str()), mdx.EscapeCommentText(c.input.c_str()));
    }
}

// Between the two escapes lie 4000 units that must pass unchanged, so the 4002 units of input grow
// to 4008. This covers a long unescaped run as well as escapes at the first and the last position.
TEST(XmlLexicalMarkup, LongTextWithEscapesAtBothEnds)
{
    std::wstring input = L"<";
    std::wstring expected = L"&lt;";
    for (int i = 0; i < 1000; ++i) {
        input += L"abc\u00E9";
        expected += L"abc\u00E9";
    }
    input += L">";
    expected += L"&gt;";
    EXPECT_EQ(VMdxXMLLexicalMarkup().EscapeText(input.c_str()), expected);
}

TEST(XmlLexicalMarkup, GenericMarkupUsesNamedReferences)
{
    VXMLLexicalMarkup generic;
    EXPECT_EQ(generic.GetAttributeQuote(), L"'");
    EXPECT_EQ(generic.EscapeAttributeValue(L"a'b\"<>&"), L"a&apos;b&quot;&lt;&gt;&amp;");
    EXPECT_EQ(generic.EscapeText(L"a'b\"<>&"), L"a'b\"&lt;&gt;&amp;");
    // References only: no character is replaced, and a unit above 255 whose
    // low byte is a special character is none.
    EXPECT_EQ(generic.EscapeAttributeValue(L"\x01\uFFFE\u0126<"), L"\x01\uFFFE\u0126&lt;");
    EXPECT_EQ(generic.EscapeText(L"\x01\uFFFE\u0126<"), L"\x01\uFFFE\u0126&lt;");
    EXPECT_EQ(generic.EscapeCommentText(L"a--b"), L"a-&#45;b");
}

// Processing instructions: no references exist there, so what would end the
// instruction or break its target is replaced; everything else is kept.
TEST(XmlLexicalMarkup, ProcessingInstructionContentTable)
{
    struct VCase {
        std::wstring input;
        std::wstring expected;
    } cases[] = {
        {L"", L""},
        {L"a<b&c'\"d]]>--e", L"a<b&c'\"d]]>--e"},
        {L"a?>b", L"a? >b"},
        {L"?>?>", L"? >? >"},
        {L"??" L">", L"?? >"},
        {L"a?", L"a?"},
        {L">x", L">x"},
        {L"? >", L"? >"},
        {L"x\x01?\x02>", L"x\uFFFD?\uFFFD>"},
        {L"\uFFFE\r\n\t", L"\uFFFD\r\n\t"},
        {L"a" + kSurrogatePair, L"a" + kSurrogatePair},
    };
    for (const VCase& c : cases) {
        std::wstring out = L"?";
        NMdxEscape::AppendProcessingInstructionText(out, c.input.c_str());
        // The check looks at the input: a "?" already in the output does not count.
        EXPECT_EQ(out, L"?" + c.expected) << "content " << c.input.size();
    }
}

// A character that is not allowed becomes one underscore, so "a?>" gives "a__". The first position
// is stricter: "1st" becomes "_st" and "-a" becomes "_a", though a hyphen may stand later. The
// name xml, in any mix of cases, is reserved as a whole and gets an underscore in front, while
// "xmlx" is kept. An empty target becomes a single underscore.
TEST(XmlLexicalMarkup, ProcessingInstructionTargetTable)
{
    const std::wstring kMend = L"_";
    struct VCase {
        std::wstring input;
        std::wstring expected;
    } cases[] = {
        {L"target", L"target"},
        {L"_a-b.c:d\u00B7\u0300\u203F9", L"_a-b.c:d\u00B7\u0300\u203F9"},
        {L"xml-stylesheet", L"xml-stylesheet"},
        {L"xmlx", L"xmlx"},
        {L"\u00C0\u3001\uFFFD", L"\u00C0\u3001\uFFFD"},
        {L"", kMend},
        {L"xml", kMend + L"xml"},
        {L"XmL", kMend + L"XmL"},
        {L"1st", kMend + L"st"},
        {L"-a", kMend + L"a"},
        {L"a b", L"a" + kMend + L"b"},
        {L"a?>", L"a" + kMend + kMend},
        {L"a\x01\t", L"a" + kMend + kMend},
        {L"a\u00D7\u037E\uFFFE", L"a" + kMend + kMend + kMend},
        // A non-BMP name character, as a surrogate pair and (where a unit holds
        // it) as one unit; a lone half is no character.
        {L"a" + kSurrogatePair, L"a" + kSurrogatePair},
        {kSurrogatePair + L"a", kSurrogatePair + L"a"},
        {std::wstring(1, static_cast<wchar_t>(0xD83D)) + L"a", kMend + L"a"},
        {L"a" + std::wstring(1, static_cast<wchar_t>(0xDE00)), L"a" + kMend},
    };
    for (const VCase& c : cases) {
        std::wstring out = L"<?";
        NMdxEscape::AppendProcessingInstructionTarget(out, c.input.c_str());
        EXPECT_EQ(out, L"<?" + c.expected) << "target of " << c.input.size() << " units";
    }
    // Only a wide wchar_t can hold these characters in one unit. U+EFFFF is the last one allowed
    // in a name, so U+F0000 is replaced. The block is compiled for a 16-bit wchar_t too, where the
    // casts keep the braced constants from being narrowing errors.
    if (sizeof(wchar_t) >= 4) {
        std::wstring out;
        NMdxEscape::AppendProcessingInstructionTarget(out, std::wstring{L'a', static_cast<wchar_t>(0x1F600), static_cast<wchar_t>(0xEFFFF), static_cast<wchar_t>(0xF0000)}.c_str());
        EXPECT_EQ(out, std::wstring({L'a', static_cast<wchar_t>(0x1F600), static_cast<wchar_t>(0xEFFFF)}) + kMend);
    }
}

} // namespace
