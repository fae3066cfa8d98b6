#include "textout/TextConv.h"
#include "textout/VUtf8Text.h"

#include <gtest/gtest.h>

#include <string>

using NOrvaneUtil::NXml::VUtf8Text;

namespace {

std::string Utf8(const std::wstring& text) { return NOrvaneUtil::NTextConv::ToUtf8(text.data(), text.data() + text.size()); }

// Appends of every size around the growth steps give the bytes of one
// conversion of the whole text.
TEST(TextOutUtf8Text, GrowsAcrossEveryKindOfAppend)
{
    VUtf8Text text;
    std::wstring expected;
    const std::size_t kSizes[] = {0, 1, 7, 4095, 1, 4096, 12289, 3, 65536, 2, 70000};
    wchar_t next = L'a';
    // One unit far beyond ASCII: U+1F527 where wchar_t has 32 bits; where it
    // has 16 (Windows) that character takes two units, so U+FFFD there.
    const wchar_t wideUnit = sizeof(wchar_t) >= 4 ? static_cast<wchar_t>(0x1F527) : static_cast<wchar_t>(0xFFFD);
    for (std::size_t n : kSizes) {
        const std::wstring piece(n, next);
        next = next == L'z' ? L'a' : static_cast<wchar_t>(next + 1);
        text.append(piece);
        expected.append(piece);
        text.push_back(wideUnit);
        expected.push_back(wideUnit);
        text.append(L"<\u00E9\u20AC>");
        expected.append(L"<\u00E9\u20AC>");
        text.AppendAscii("42", 2);
        expected.append(L"42");
        const std::wstring nonAscii(n, L'\u00FC');
        text.append(nonAscii);
        expected.append(nonAscii);
        ASSERT_EQ(text.bytes(), Utf8(expected));
        ASSERT_GE(text.capacity(), text.size());
    }
}

TEST(TextOutUtf8Text, ClearKeepsTheStorageForTheNextDocument)
{
    VUtf8Text text;
    text.append(std::wstring(100000, L'x'));
    const char* pStorage = text.data();
    const std::size_t nCapacity = text.capacity();
    text.push_back(static_cast<wchar_t>(0xD800));
    text.clear();
    EXPECT_TRUE(text.empty());
    text.append(L"second");
    EXPECT_EQ(text.bytes(), "second");
    EXPECT_EQ(text.Utf8(), "second");
    EXPECT_EQ(text.data(), pStorage);
    EXPECT_EQ(text.capacity(), nCapacity);
}

TEST(TextOutUtf8Text, ReleaseGivesBackStorageBeyondWhatIsKept)
{
    VUtf8Text text;
    text.append(std::wstring(100000, L'x'));
    text.Release(1u << 20);
    EXPECT_TRUE(text.empty());
    EXPECT_GT(text.capacity(), 0u);
    text.append(std::wstring(2u << 20, L'x'));
    EXPECT_GT(text.capacity(), 2u << 20);
    text.Release(1u << 20);
    EXPECT_LE(text.capacity(), 1u << 20);
    text.Release(0);
    EXPECT_EQ(text.capacity(), 0u);
    text.append(L"again");
    EXPECT_EQ(text.bytes(), "again");
}

// Whatever the kind of unit: the bytes one conversion of the whole wide text gives.
TEST(TextOutUtf8Text, EveryUnitAsTheWholeConversionGivesIt)
{
    std::wstring all;
    for (unsigned u : {0x41u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xD7FFu, 0xD800u, 0xDBFFu, 0xDC00u, 0xDFFFu, 0xE000u,
                       0xFFFDu, 0xFFFFu, 0x10000u, 0x10FFFFu, 0x110000u}) {
        if (u > 0xFFFF && sizeof(wchar_t) < 4) continue;
        all.push_back(static_cast<wchar_t>(u));
    }
    // Each unit appended on its own, and all at once.
    VUtf8Text one;
    VUtf8Text each;
    one.append(all);
    for (wchar_t c : all) each.push_back(c);
    EXPECT_EQ(one.Utf8(), Utf8(all));
    EXPECT_EQ(each.Utf8(), Utf8(all));
}

} // namespace

namespace {

// Across the pieces the text is held in: every byte in order, the end seen
// across a boundary, and a pair cut by a boundary still one character.
TEST(TextOutUtf8Text, PiecesHoldTheTextAsOneConversionGivesIt)
{
    VUtf8Text text;
    std::wstring expected;
    const wchar_t high = static_cast<wchar_t>(0xD83D);
    const wchar_t low = static_cast<wchar_t>(0xDE00);
    std::size_t nPieces = 0;
    std::size_t nPiecesSeen = 0;
    for (int i = 0; text.size() < (7u << 20); ++i) {
        if (i % 1000 == 0) {
            text.push_back(high);
            text.append(&low, 1);
            expected.push_back(high);
            expected.push_back(low);
        }
        const std::wstring line = L"<E>" + std::wstring(static_cast<std::size_t>(i % 97), L'\u00E9') + L"</E>-";
        text.append(line);
        expected.append(line);
        ASSERT_TRUE(text.EndsWith("</E>-"));
    }
    // One long append across several pieces.
    const std::wstring longText(3u << 20, L'y');
    text.append(longText);
    expected.append(longText);
    EXPECT_TRUE(text.EndsWith("yyy"));
    EXPECT_FALSE(text.EndsWith("xyy"));
    text.ForEachPiece([&nPieces](const char*, std::size_t) {
        ++nPieces;
        return true;
    });
    EXPECT_GT(nPieces, 3u);
    EXPECT_EQ(text.bytes(), Utf8(expected));
    EXPECT_EQ(text.size(), Utf8(expected).size());
    // A piece that says stop ends the walk.
    EXPECT_FALSE(text.ForEachPiece([&nPiecesSeen](const char*, std::size_t) { return ++nPiecesSeen < 2; }));
    EXPECT_EQ(nPiecesSeen, 2u);
    // Emptied, it starts again in its first piece.
    const char* pFirst = text.data();
    text.clear();
    text.append(L"again");
    EXPECT_EQ(text.bytes(), "again");
    EXPECT_EQ(text.data(), pFirst);
}

// The line-end rule of the output file, where the text comes in.
TEST(TextOutUtf8Text, LineFeedsHeldAsCrLfWhenAsked)
{
    VUtf8Text text;
    text.SetLineFeedsAsCrLf(true);
    text.append(L"a\nbcdefghijklmnop\n\u00E9\n");
    text.AppendShort(L"x\ny");
    std::string held;
    ASSERT_TRUE(text.AsciiForm(L"\n\t", held));
    EXPECT_EQ(held, "\r\n\t");
    EXPECT_FALSE(text.AsciiForm(L"\u00E9", held));
    EXPECT_EQ(text.bytes(), "a\r\nbcdefghijklmnop\r\n\xC3\xA9\r\nx\r\ny");
    text.SetLineFeedsAsCrLf(false);
    text.append(L"\n");
    EXPECT_TRUE(text.EndsWith("y\n"));
}

} // namespace
