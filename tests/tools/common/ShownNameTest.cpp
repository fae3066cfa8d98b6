// Names reach a terminal or a log only as ShownName shows them: plain ones
// as they are, any other quoted so that no byte of it acts on the terminal.
#include "ShownName.h"

#include <gtest/gtest.h>

#include <string>

namespace NTools {
namespace {

struct VNameCase {
    const char* pName;
    std::string name;
    std::string shown;
};

class ShownNameOf : public ::testing::TestWithParam<VNameCase> {};

TEST_P(ShownNameOf, IsTheNameItselfOrItsQuotedEscapedForm)
{
    EXPECT_EQ(ShownName(GetParam().name), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShownNameOf,
    ::testing::Values(
        // Plain: kept exactly as today.
        VNameCase{"Ascii", "dir/ecu.mdx40.xml", "dir/ecu.mdx40.xml"},
        VNameCase{"Spaces", "my ecu.xml", "my ecu.xml"},
        VNameCase{"Utf8", "\xC3\x84.xml", "\xC3\x84.xml"},
        VNameCase{"Utf8OfEveryLength", "\xC2\xA0\xE2\x80\xBA\xF0\x9F\x98\x80", "\xC2\xA0\xE2\x80\xBA\xF0\x9F\x98\x80"},
        VNameCase{"WindowsPath", "C:\\ecu\\a.xml", "C:\\ecu\\a.xml"},
        VNameCase{"QuoteInside", "a\"b.xml", "a\"b.xml"},
        VNameCase{"Empty", "", ""},
        // Controls.
        VNameCase{"Newline", "a\nb.xml", "\"a\\nb.xml\""},
        VNameCase{"Tab", "a\tb.xml", "\"a\\tb.xml\""},
        VNameCase{"CEscapes", "\a\b\v\f\r", "\"\\a\\b\\v\\f\\r\""},
        VNameCase{"Escape", "\x1B[2J.xml", "\"\\033[2J.xml\""},
        VNameCase{"Nul", std::string("a\0b", 3), "\"a\\000b\""},
        VNameCase{"Delete", "a\x7F.xml", "\"a\\177.xml\""},
        VNameCase{"C1Control", "a\xC2\x85" "b", "\"a\\302\\205b\""},
        VNameCase{"C1ControlCsi", "\xC2\x9B" "2J", "\"\\302\\2332J\""},
        VNameCase{"NoBreakSpaceBesideControl", "\xC2\xA0\x0A", "\"\xC2\xA0\\n\""},
        // Bytes outside UTF-8: each in octal, the characters around them as they are.
        VNameCase{"LoneFF", "l\xFF.xml", "\"l\\377.xml\""},
        VNameCase{"Latin1", "caf\xE9.xml", "\"caf\\351.xml\""},
        VNameCase{"CutSequence", "a\xE2\x82", "\"a\\342\\202\""},
        VNameCase{"Overlong", "\xC0\xAF", "\"\\300\\257\""},
        VNameCase{"Utf8BesideStrayByte", "\xC3\x84\xFF", "\"\xC3\x84\\377\""},
        // Within quotes the quote and the backslash are escaped; a leading quote
        // is quoted, so no plain name looks like a quoted one.
        VNameCase{"BackslashBesideControl", "a\\b\n", "\"a\\\\b\\n\""},
        VNameCase{"LeadingQuote", "\"a\\nb\"", "\"\\\"a\\\\nb\\\"\""}),
    [](const ::testing::TestParamInfo<VNameCase>& info) { return std::string(info.param.pName); });

TEST(QuotedName, APlainNameStandsInApostrophesAnyOtherInItsQuotes)
{
    EXPECT_EQ(QuotedName("out/a.mdx30.xml"), "'out/a.mdx30.xml'");
    EXPECT_EQ(QuotedName("\xC3\x84.xml"), "'\xC3\x84.xml'");
    EXPECT_EQ(QuotedName("a\nb.xml"), "\"a\\nb.xml\"");
    EXPECT_EQ(QuotedName("\"x"), "\"\\\"x\"");
}

} // namespace
} // namespace NTools
