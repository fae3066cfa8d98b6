// The JSON of a finding is valid UTF-8 whatever bytes its file name or texts hold.
#include "RoMDX30Writer/DowngradeReport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using NRoMDX30Writer::FindingKind;
using NRoMDX30Writer::VFinding;

// The expected text is already escaped and stands without its quotes, which the test adds. Both
// strings are built from literals, so they end at the first zero byte; a name holding 0x00 needs a
// test that appends it, as the control character loop below does.
struct VJsonCase {
    const char* pName;
    std::string file;
    std::string expected; // the "file" member's JSON string
};

class FindingJson : public ::testing::TestWithParam<VJsonCase> {};

TEST_P(FindingJson, FileNameIsValidUtf8WithEachStrayByteMarked)
{
    VFinding finding;
    finding.kind = FindingKind::DanglingReference;
    finding.path = "MDX";
    finding.message = "m";
    const std::string json = NRoMDX30Writer::FindingToJson(finding, GetParam().file);
    // The whole object is compared, so member order and spacing count as well as the escaped name.
    EXPECT_EQ(json, "{\"file\": \"" + GetParam().expected +
                        "\", \"kind\": \"dangling-reference\", \"path\": \"MDX\", \"message\": \"m\"}");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindingJson,
    ::testing::Values(
        VJsonCase{"Ascii", "ecu.xml", "ecu.xml"},
        VJsonCase{"Utf8KeptAsItIs", "h\xC3\xA9\xE2\x80\xBA\xF0\x9F\x98\x80.xml", "h\xC3\xA9\xE2\x80\xBA\xF0\x9F\x98\x80.xml"},
        VJsonCase{"InputReplacementCharacterStaysRaw", "a\xEF\xBF\xBD", "a\xEF\xBF\xBD"},
        VJsonCase{"Latin1Byte", "h\xE9.xml", "h\\ufffd.xml"},
        VJsonCase{"StrayContinuationBytes", "\x80\xBF", "\\ufffd\\ufffd"},
        VJsonCase{"CutAtTheEnd", "a\xE2\x80", "a\\ufffd\\ufffd"},
        VJsonCase{"LeadFollowedByAscii", "\xC3(", "\\ufffd("},
        VJsonCase{"Overlong", "\xC0\xAF", "\\ufffd\\ufffd"},
        VJsonCase{"Surrogate", "\xED\xA0\x80", "\\ufffd\\ufffd\\ufffd"},
        VJsonCase{"PastTheLastCodePoint", "\xF4\x90\x80\x80", "\\ufffd\\ufffd\\ufffd\\ufffd"},
        VJsonCase{"NoLeadByte", "\xF8\xFF", "\\ufffd\\ufffd"},
        VJsonCase{"EscapesStay", "a\"b\\c\x01", "a\\\"b\\\\c\\u0001"},
        // Every control: a report printed on a terminal cannot drive it.
        VJsonCase{"Controls", "a\nb\tc\x1B[2J", "a\\nb\\tc\\u001b[2J"},
        VJsonCase{"Delete", "a\x7F", "a\\u007f"},
        VJsonCase{"C1Controls", "\xC2\x80\xC2\x85\xC2\x9B\xC2\xA0", "\\u0080\\u0085\\u009b\xC2\xA0"}),
    [](const ::testing::TestParamInfo<VJsonCase>& info) { return std::string(info.param.pName); });

// Each of 0x00..0x1F in a file name: raw, any would end the report's line or
// drive the terminal it is shown on.
TEST(FindingsJson, EveryControlCharacterOfAFileNameIsEscaped)
{
    VFinding finding;
    finding.kind = FindingKind::DanglingReference;
    finding.path = "MDX";
    finding.message = "m";
    std::string file;
    std::string escaped;
    for (int code = 0x00; code <= 0x1F; ++code) {
        file += static_cast<char>(code);
        // Six characters and the terminating zero fit.
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(code));
        escaped += code == '\t' ? "\\t" : code == '\n' ? "\\n" : code == '\r' ? "\\r" : escape;
    }
    EXPECT_EQ(NRoMDX30Writer::FindingToJson(finding, file),
              "{\"file\": \"" + escaped +
                  "\", \"kind\": \"dangling-reference\", \"path\": \"MDX\", \"message\": \"m\"}");
}

TEST(FindingsJson, MessagesAreMendedTheSameWay)
{
    VFinding finding;
    finding.kind = FindingKind::CommentDropped;
    finding.path = "MDX \xE2\x80\xBA NAME";
    finding.message = "text \xFF";
    // Without a file name the object starts at its kind. The valid E2 80 BA in the path stays raw,
    // and only the FF in the message is marked.
    EXPECT_EQ(NRoMDX30Writer::FindingsToJson({finding}),
              "[\n  {\"kind\": \"comment-dropped\", \"path\": \"MDX \xE2\x80\xBA NAME\", \"message\": \"text \\ufffd\"}\n]\n");
}

} // namespace
