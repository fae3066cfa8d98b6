#include "TextUtf8.h"

#include <gtest/gtest.h>

namespace NTools {
namespace {

TEST(TextUtf8, RoundTripsEveryPlane)
{
    const std::string text = "ascii \xC3\xA4 \xE2\x82\xAC \xF0\x9F\x9A\x97 end";  // a-umlaut, euro, car
    const std::wstring wide = WideFromUtf8(text);
    EXPECT_EQ(wide, std::wstring(L"ascii \u00E4 \u20AC \U0001F697 end"));
    EXPECT_EQ(Utf8FromWide(wide), text);
}

// A byte that is no part of a character travels as U+DC00 + byte and comes
// back as itself: a file name of any bytes is kept byte for byte.
TEST(TextUtf8, MalformedBytesTravelAsEscapesAndComeBack)
{
    const struct {
        const char* pName;
        std::string utf8;
        std::wstring expected;
    } cases[] = {
        {"stray continuation", "a\x80z", L"a\xDC80z"},
        {"truncated at the end", "a\xE2\x82", L"a\xDCE2\xDC82"},
        {"overlong slash", "\xC0\xAF", L"\xDCC0\xDCAF"},
        {"encoded surrogate", "\xED\xA0\x80", L"\xDCED\xDCA0\xDC80"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", L"\xDCF4\xDC90\xDC80\xDC80"},
        {"lead without continuation", "\xC3z", L"\xDCC3z"},
        {"Latin-1 name", "caf\xE9.xml", L"caf\xDCE9.xml"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WideFromUtf8(c.utf8), c.expected) << c.pName;
        EXPECT_EQ(Utf8FromWide(WideFromUtf8(c.utf8)), c.utf8) << c.pName;
    }
    // Any other lone surrogate is no text: it becomes U+FFFD.
    EXPECT_EQ(Utf8FromWide(std::wstring(1, static_cast<wchar_t>(0xDC10))), "\xEF\xBF\xBD");
}

} // namespace
} // namespace NTools
