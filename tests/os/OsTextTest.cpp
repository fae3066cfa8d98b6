// The file layer's text: a name of any bytes passes through wide text and
// back unchanged, and a lone surrogate is U+FFFD in messages but keeps its
// bytes on the way to the file system.
#include "os/OsText.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace NRoMDX30Writer::NOs;
using NTest::Units;

namespace {

constexpr bool kWide32 = sizeof(wchar_t) >= 4;
const std::string kFFFD = "\xEF\xBF\xBD";

TEST(OsText, Utf8FromWideTable)
{
    const struct {
        const char* pWhat;
        std::wstring wide;
        std::string expected;
    } cases[] = {
        {"every length", Units({'a', 0xE9, 0x20AC}), "a\xC3\xA9\xE2\x82\xAC"},
        {"escaped bytes, both ends of the range", Units({'x', 0xDC80, 0xDCFF, 'y'}), "x\x80\xFFy"},
        {"next to the escaped bytes", Units({0xDC7F, 0xDD00}), kFFFD + kFFFD},
        {"lone high", Units({0xD83D, 'a'}), kFFFD + "a"},
        // Where wchar_t has 16 bits a pair is one character; where it has 32,
        // each unit is a code point and a surrogate is none.
        {"pair", Units({0xD83D, 0xDE00}), kWide32 ? kFFFD + kFFFD : "\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8FromWide(c.wide), c.expected) << c.pWhat;
    }
    if (kWide32) {
        EXPECT_EQ(Utf8FromWide(Units({0x1F600, 0x110000})), "\xF0\x9F\x98\x80" + kFFFD);
    }
}

TEST(OsText, AppendUtf8KeepsWhatUtf8FromWideReplaces)
{
    const struct {
        char32_t code;
        std::string expected;
    } cases[] = {
        {U'/', "/"},
        {0xE9, "\xC3\xA9"},
        {0xDC80, "\x80"},
        {0xDCE9, "\xE9"},
        {0xDCFF, "\xFF"},
        {0xDC7F, "\xED\xB1\xBF"},
        {0xD800, "\xED\xA0\x80"},
        {0x1F600, "\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) {
        std::string out = "[";
        AppendUtf8(out, c.code);
        EXPECT_EQ(out, "[" + c.expected) << std::hex << static_cast<std::uint32_t>(c.code);
    }
}

} // namespace
