/*
 * Checks that VWideText holds the same text as a std::wstring given the same appends, and that
 * clearing it keeps its storage for reuse.
 */
#include "textout/VWideText.h"

#include <gtest/gtest.h>

#include <string>

using NOrvaneUtil::NXml::VWideText;

namespace {

// Appends of every size around the growth steps give the same text as std::wstring.
TEST(TextOutWideText, GrowsAcrossEveryKindOfAppend)
{
    VWideText text;
    std::wstring expected;
    const std::size_t kSizes[] = {0, 1, 7, 4095, 1, 4096, 12289, 3, 65536, 2};
    wchar_t next = L'a';
    for (std::size_t n : kSizes) {
        const std::wstring piece(n, next);
        // Each piece gets another letter, so a block lost or misplaced while growing shows in the
        // comparison.
        next = next == L'z' ? L'a' : static_cast<wchar_t>(next + 1);
        text.append(piece);
        expected.append(piece);
        text.push_back(L'\U0001F527');
        expected.push_back(L'\U0001F527');
        text.append(L"<x>");
        expected.append(L"<x>");
        ASSERT_EQ(text.view(), expected);
        ASSERT_GE(text.capacity(), text.size());
    }
}

TEST(TextOutWideText, ClearKeepsTheStorageForTheNextDocument)
{
    VWideText text;
    text.append(std::wstring(100000, L'x'));
    // Pointer and capacity are noted before clear(); finding both unchanged after the next append
    // shows that no new block was needed.
    const wchar_t* pStorage = text.data();
    const std::size_t nCapacity = text.capacity();
    text.clear();
    EXPECT_TRUE(text.empty());
    text.append(L"second");
    EXPECT_EQ(text.view(), L"second");
    EXPECT_EQ(text.data(), pStorage);
    EXPECT_EQ(text.capacity(), nCapacity);
}

} // namespace
