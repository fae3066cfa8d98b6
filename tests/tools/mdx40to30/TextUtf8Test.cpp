/*
 * Pins the conversion between UTF-8 and wide strings: valid text survives both ways, and malformed
 * bytes become U+FFFD without ending the conversion.
 */
#include "TextUtf8.h"

#include <gtest/gtest.h>

namespace NMdx40To30 {
namespace {

TEST(TextUtf8, RoundTripsEveryPlane)
{
    const std::string text = "ascii \xC3\xA4 \xE2\x82\xAC \xF0\x9F\x9A\x97 end";  // a-umlaut, euro, car
    const std::wstring wide = WideFromUtf8(text);
    // Where wchar_t has 16 bits, the literal's last character is a surrogate pair.
    EXPECT_EQ(wide, std::wstring(L"ascii \u00E4 \u20AC \U0001F697 end"));
    EXPECT_EQ(Utf8FromWide(wide), text);
}

// Each bad byte gives its own U+FFFD, so C0 AF yields two. After a lone C3 the "z" is kept.
TEST(TextUtf8, MalformedBytesBecomeReplacementCharacters)
{
    const struct {
        const char* pName;
        std::string utf8;
        std::wstring expected;
    } cases[] = {
        {"stray continuation", "a\x80z", L"a\uFFFDz"},
        {"truncated at the end", "a\xE2\x82", L"a\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", L"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"lead without continuation", "\xC3z", L"\uFFFDz"},
    };
    for (const auto& c : cases) EXPECT_EQ(WideFromUtf8(c.utf8), c.expected) << c.pName;
}

} // namespace
} // namespace NMdx40To30
