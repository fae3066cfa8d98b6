#include "textout/Utf8Encode.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace NUtf8 = NOrvaneUtil::NUtf8;
using NTest::Units;

namespace {

constexpr bool kWide32 = sizeof(wchar_t) >= 4;
const std::string kFFFD(NUtf8::kReplacementBytes);
const std::string kGrin = "\xF0\x9F\x98\x80";  // U+1F600

std::string CodePointBytes(char32_t code)
{
    char bytes[4];
    return std::string(bytes, NUtf8::EncodeCodePoint(code, bytes));
}

// The longest form of each length at both of its ends; a surrogate keeps its
// three bytes, which the file layer relies on for names the caller gave.
TEST(TextOutUtf8Encode, CodePointAtTheEdgesOfEachLength)
{
    const struct {
        char32_t code;
        std::string bytes;
    } cases[] = {
        {0x00, std::string(1, '\0')},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xD800, "\xED\xA0\x80"},
        {0xDFFF, "\xED\xBF\xBF"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CodePointBytes(c.code), c.bytes) << std::hex << static_cast<std::uint32_t>(c.code);
    }
    EXPECT_EQ(CodePointBytes(NUtf8::kReplacement), kFFFD);
}

struct VUnitsCase {
    const char* pWhat;
    std::wstring units;
    std::string expected; // a half held back at the end as U+FFFD
    bool needsWide32;
};

const VUnitsCase kUnitsCases[] = {
    {"ascii with line ends", L"a<b>\r\n\n", "a<b>\r\n\n", false},
    {"two and three bytes", Units({0xE9, 0x20AC, 'x'}), "\xC3\xA9\xE2\x82\xACx", false},
    {"pair", Units({'a', 0xD83D, 0xDE00, 'b'}), "a" + kGrin + "b", false},
    {"two pairs in a row", Units({0xD800, 0xDC00, 0xDBFF, 0xDFFF}), "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", false},
    {"high before ascii", Units({0xD83D, 'A'}), kFFFD + "A", false},
    {"high before a BMP character", Units({0xD83D, 0xE9}), kFFFD + "\xC3\xA9", false},
    {"high high low", Units({0xD83D, 0xD83D, 0xDE00}), kFFFD + kGrin, false},
    {"low before high", Units({0xDE00, 0xD83D}), kFFFD + kFFFD, false},
    {"high at the end", Units({'z', 0xDBFF}), "z" + kFFFD, false},
    {"high before LF", Units({0xD83D, '\n'}), kFFFD + "\n", false},
    {"beyond the BMP in one unit", Units({0x1F600, 0x10FFFF}), kGrin + "\xF4\x8F\xBF\xBF", true},
    {"above U+10FFFF", Units({0x110000, 0xFFFFFFFFu, 'x'}), kFFFD + kFFFD + "x", true},
};

// Runs one text as the runs [0, cut) and [cut, end), carrying the held half.
std::string EncodeCut(const std::wstring& units, std::size_t cut, bool crLf)
{
    std::string bytes(units.size() * NUtf8::kMaxBytesPerUnit + 2 * kFFFD.size(), '\0');
    char32_t high = 0;
    char* pOut = &bytes[0];
    pOut = NUtf8::EncodeUnits(units.data(), units.data() + cut, pOut, high, crLf);
    pOut = NUtf8::EncodeUnits(units.data() + cut, units.data() + units.size(), pOut, high, crLf);
    if (high != 0) pOut = NUtf8::EncodeCodePoint(NUtf8::kReplacement, pOut);
    bytes.resize(static_cast<std::size_t>(pOut - bytes.data()));
    return bytes;
}

// Cut anywhere, between the halves of a pair too, a text gives the bytes of
// one run: what lets the collected document encode append by append.
TEST(TextOutUtf8Encode, UnitsCutAnywhereGiveTheBytesOfOneRun)
{
    for (const VUnitsCase& c : kUnitsCases) {
        if (c.needsWide32 && !kWide32) continue;
        for (std::size_t cut = 0; cut <= c.units.size(); ++cut) {
            EXPECT_EQ(EncodeCut(c.units, cut, false), c.expected) << c.pWhat << ", cut at " << cut;
        }
    }
}

TEST(TextOutUtf8Encode, LineFeedsBecomeCrLfOnlyWhenAsked)
{
    const std::wstring units = Units({'\n', 'a', '\r', '\n', 0xD83D, '\n', 0xE9, '\n'});
    for (std::size_t cut = 0; cut <= units.size(); ++cut) {
        EXPECT_EQ(EncodeCut(units, cut, true), "\r\na\r\r\n" + kFFFD + "\r\n\xC3\xA9\r\n") << "cut at " << cut;
        EXPECT_EQ(EncodeCut(units, cut, false), "\na\r\n" + kFFFD + "\n\xC3\xA9\n") << "cut at " << cut;
    }
}

} // namespace
