/*
 * Checks how wide text becomes UTF-8 and how the buffers that receive it grow. Most conversions go
 * through Utf8Of, which writes into a buffer object owned by the test and copies the bytes out, so
 * one object can serve many conversions in a row. Expected bytes are written out or built beside
 * the input, not taken from the converter. Later tests ask the buffers directly for sizes and
 * pointers, then make enlargement fail.
 */
#include "textout/TextConv.h"
#include "textout/VCommonBuffers.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

using NOrvaneUtil::IBuffers;
using NOrvaneUtil::NBuffers::VCommonBuffers;
using namespace NOrvaneUtil::NTextConv;
using NTest::Units;

namespace {

// Where wchar_t has 16 bits, a value above 0xFFFF cannot be a single unit, so cases built on one
// are skipped there.
constexpr bool kWide32 = sizeof(wchar_t) >= 4;

// The result is copied because its bytes lie in the given buffers, which the next conversion
// writes over. A count of 0 must come with a null start, so no string is built from the pointers
// then.
std::string Utf8Of(IBuffers& buffers, const std::wstring& text)
{
    char* pStart = nullptr;
    char* pEnd = nullptr;
    const std::size_t n = WideToUtf8(buffers, text.data(), text.data() + text.size(), pStart, pEnd);
    if (n == 0) {
        EXPECT_EQ(pStart, nullptr);
        return std::string();
    }
    EXPECT_EQ(static_cast<std::size_t>(pEnd - pStart), n);
    return std::string(pStart, n);
}

struct VUtf8Case {
    const char* pWhat;
    std::wstring input;
    std::string expected;
    bool needsWide32;
};

// Must stay above the table: namespace constants of one file are initialised in order of
// definition, and entries of the table concatenate this string.
const std::string kFFFD = "\xEF\xBF\xBD";

// A pair joins as 0x10000 + (high - 0xD800) * 0x400 + (low - 0xDC00): D83D DE00 gives 0x10000 +
// 0xF400 + 0x200 = 0x1F600. A half without its partner becomes one U+FFFD and does not swallow the
// unit after it, so high high low gives U+FFFD and then the whole character.
const VUtf8Case kUtf8Cases[] = {
    {"empty", L"", "", false},
    {"ascii", L"A<z>\r\n", "A<z>\r\n", false},
    {"U+007F", Units({0x7F}), "\x7F", false},
    {"U+0080", Units({0x80}), "\xC2\x80", false},
    {"U+00E9", Units({0xE9}), "\xC3\xA9", false},
    {"U+07FF", Units({0x7FF}), "\xDF\xBF", false},
    {"U+0800", Units({0x800}), "\xE0\xA0\x80", false},
    {"U+20AC", Units({0x20AC}), "\xE2\x82\xAC", false},
    {"U+D7FF", Units({0xD7FF}), "\xED\x9F\xBF", false},
    {"U+E000", Units({0xE000}), "\xEE\x80\x80", false},
    {"U+FFFF", Units({0xFFFF}), "\xEF\xBF\xBF", false},
    {"pair", Units({0xD83D, 0xDE00}), "\xF0\x9F\x98\x80", false},
    {"first pair", Units({0xD800, 0xDC00}), "\xF0\x90\x80\x80", false},
    {"last pair", Units({0xDBFF, 0xDFFF}), "\xF4\x8F\xBF\xBF", false},
    {"lone high", Units({0xD800}), kFFFD, false},
    {"lone low", Units({0xDC00}), kFFFD, false},
    {"high at end", Units({'a', 0xDBFF}), "a" + kFFFD, false},
    {"high before ascii", Units({0xD83D, 'A'}), kFFFD + "A", false},
    {"low before high", Units({0xDE00, 0xD83D}), kFFFD + kFFFD, false},
    {"high high low", Units({0xD83D, 0xD83D, 0xDE00}), kFFFD + "\xF0\x9F\x98\x80", false},
    {"non-BMP unit", Units({0x1F600}), "\xF0\x9F\x98\x80", true},
    {"U+10000 unit", Units({0x10000}), "\xF0\x90\x80\x80", true},
    {"U+10FFFF unit", Units({0x10FFFF}), "\xF4\x8F\xBF\xBF", true},
    {"above U+10FFFF", Units({0x110000}), kFFFD, true},
    {"all bits set", Units({0xFFFFFFFFu, 'x'}), kFFFD + "x", true},
};

TEST(TextOutTextConv, Utf8Table)
{
    VCommonBuffers buffers;
    for (const VUtf8Case& c : kUtf8Cases) {
        if (c.needsWide32 && !kWide32) {
            continue;
        }
        EXPECT_EQ(Utf8Of(buffers, c.input), c.expected) << c.pWhat;
    }
}

TEST(TextOutTextConv, ProcessWideBuffersAreUsedByDefault)
{
    const std::wstring text = Units({'o', 0xE9, 0x20AC});
    char* pStart = nullptr;
    char* pEnd = nullptr;
    ASSERT_EQ(WideToUtf8(text.data(), text.data() + text.size(), pStart, pEnd), 6u);
    EXPECT_EQ(std::string(pStart, pEnd), "o\xC3\xA9\xE2\x82\xAC");
    // Asking for 0 characters does not enlarge, so this returns the current block and shows that
    // the overload without a buffers argument wrote there.
    EXPECT_EQ(pStart, NOrvaneUtil::NBuffers::GetCommonBuffers().GetCharBuffer(0));
}

// Texts of every length around the buffer's growth steps, each unit of the
// widest UTF-8 form, so the output fills the worst-case buffer exactly.
TEST(TextOutTextConv, WorstCaseLengthsAroundGrowthSteps)
{
    const std::wstring widestUnit = kWide32 ? Units({0x1F600}) : Units({0x20AC});
    const std::string widestBytes = kWide32 ? "\xF0\x9F\x98\x80" : "\xE2\x82\xAC";
    VCommonBuffers buffers;
    std::vector<std::size_t> lengths;
    for (std::size_t step = 1; step <= 8192; step *= 2) {
        // Step 4 gives lengths 2 to 6. Step 1 has to start from 0: 1 - 2 would wrap to a huge
        // std::size_t and the loop would add nothing.
        for (std::size_t n = step > 2 ? step - 2 : 0; n <= step + 2; ++n) {
            lengths.push_back(n);
        }
    }
    for (std::size_t n : lengths) {
        std::wstring text;
        std::string expected;
        for (std::size_t i = 0; i < n; ++i) {
            text += widestUnit;
            expected += widestBytes;
        }
        ASSERT_EQ(Utf8Of(buffers, text), expected) << n << " units";
        EXPECT_GE(buffers.GetCharCapacity(), n * MaxUtf8BytesPerUnit);
    }
}

TEST(TextOutTextConv, MixedTextAcrossLengths)
{
    // One of each form, the pair split by the cut at some lengths.
    const std::wstring pattern = Units({'a', 0xE9, 0x20AC, 0xD83D, 0xDE00, 'z'});
    // Nothing is due at the high half; the low half brings all four bytes. A text of 4 units stops
    // between them, which is why U+FFFD is added below.
    const std::string patternBytes[] = {"a", "\xC3\xA9", "\xE2\x82\xAC", "", "\xF0\x9F\x98\x80", "z"};
    VCommonBuffers buffers;
    for (std::size_t n = 0; n <= 3000; n += (n < 64 ? 1 : 97)) {
        std::wstring text;
        std::string expected;
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t k = i % pattern.size();
            text += pattern[k];
            expected += patternBytes[k];
        }
        if (n % pattern.size() == 4) {
            expected += kFFFD;  // ends in a high surrogate
        }
        ASSERT_EQ(Utf8Of(buffers, text), expected) << n << " units";
    }
}

TEST(TextOutTextConv, MultiByteIntoAGivenBufferSize)
{
    VCommonBuffers buffers;
    const std::wstring text = Units({'a', 0x20AC});  // 4 bytes
    // Starts non-null, so the null check proves that the call resets it. The text needs 1 + 3
    // bytes, and a limit of 3 must fail as a whole instead of giving cut text.
    char* pOut = reinterpret_cast<char*>(1);
    EXPECT_EQ(WideToMultiByte(buffers, CodePageUtf8, text.data(), text.size(), pOut, 3), 0u);
    EXPECT_EQ(pOut, nullptr);
    ASSERT_EQ(WideToMultiByte(buffers, CodePageUtf8, text.data(), text.size(), pOut, 4), 4u);
    EXPECT_EQ(std::string(pOut, 4), "a\xE2\x82\xAC");

    pOut = reinterpret_cast<char*>(1);
    EXPECT_EQ(WideToMultiByte(buffers, 1252, text.data(), text.size(), pOut, 100), 0u);
    EXPECT_EQ(pOut, nullptr);
    pOut = reinterpret_cast<char*>(1);
    EXPECT_EQ(WideToMultiByte(buffers, CodePageUtf8, text.data(), 0, pOut, 100), 0u);
    EXPECT_EQ(pOut, nullptr);
}

TEST(TextOutTextConv, BufferGrowsByDoublingAndNeverShrinks)
{
    VCommonBuffers buffers;
    EXPECT_EQ(buffers.GetCharCapacity(), 0u);
    char* p = buffers.GetCharBuffer(10);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(buffers.GetCharCapacity(), 10u);
    std::memcpy(p, "0123456789", 10);
    // Growth takes the larger of the request and twice the old capacity: 11 after 10 gives 20, but
    // 100 after 20 gives 100. The block may move, so the pointer is fetched anew after each
    // enlargement, and the old contents must come along.
    p = buffers.GetCharBuffer(11);
    EXPECT_EQ(buffers.GetCharCapacity(), 20u);
    EXPECT_EQ(std::string(p, 10), "0123456789");
    p = buffers.GetCharBuffer(100);
    EXPECT_EQ(buffers.GetCharCapacity(), 100u);
    EXPECT_EQ(std::string(p, 10), "0123456789");
    EXPECT_EQ(buffers.GetCharBuffer(5), p);
    EXPECT_EQ(buffers.GetCharCapacity(), 100u);

    wchar_t* pWide = buffers.GetWideBuffer(3);
    std::wmemcpy(pWide, L"abc", 3);
    pWide = buffers.GetWideBuffer(4);
    EXPECT_EQ(buffers.GetWideCapacity(), 6u);
    EXPECT_EQ(std::wstring(pWide, 3), L"abc");
}

TEST(TextOutTextConv, ConversionReusesTheLargerBuffer)
{
    VCommonBuffers buffers;
    Utf8Of(buffers, std::wstring(1000, L'x'));
    const std::size_t capacity = buffers.GetCharCapacity();
    char* pFirst = buffers.GetCharBuffer(0);
    EXPECT_EQ(Utf8Of(buffers, L"small"), "small");
    EXPECT_EQ(buffers.GetCharCapacity(), capacity);
    EXPECT_EQ(buffers.GetCharBuffer(0), pFirst);
}

TEST(TextOutTextConv, FailedEnlargementThrowsAndKeepsTheBuffer)
{
    VCommonBuffers buffers;
    std::memcpy(buffers.GetCharBuffer(4), "keep", 4);
    // Twice the capacity of 4 is far smaller, so it is the request itself that cannot be
    // allocated. Capacity and contents must be as before.
    EXPECT_THROW(buffers.GetCharBuffer(SIZE_MAX / 2), std::bad_alloc);
    EXPECT_EQ(buffers.GetCharCapacity(), 4u);
    EXPECT_EQ(std::string(buffers.GetCharBuffer(4), 4), "keep");
    EXPECT_THROW(buffers.GetWideBuffer(SIZE_MAX), std::bad_alloc);
}

// Refuses each request, so the conversion's failure path runs without a huge allocation.
class VFailingBuffers : public IBuffers {
public:
    char* GetCharBuffer(std::size_t) override { throw std::bad_alloc(); }
    wchar_t* GetWideBuffer(std::size_t) override { throw std::bad_alloc(); }
};

TEST(TextOutTextConv, FailedEnlargementReachesTheCaller)
{
    VFailingBuffers buffers;
    const std::wstring text = L"abc";
    char* pStart = nullptr;
    char* pEnd = nullptr;
    EXPECT_THROW(WideToUtf8(buffers, text.data(), text.data() + text.size(), pStart, pEnd), std::bad_alloc);
}

// EXPECT_DEATH runs the call in a child process and matches its error output. Both pointers lie in
// one array, so comparing them is well defined.
TEST(TextOutTextConvDeathTest, ReversedRangeIsAnAssertionOfTextConv)
{
    const wchar_t text[] = L"abc";
    char* pStart = nullptr;
    char* pEnd = nullptr;
    EXPECT_DEATH(WideToUtf8(text + 2, text, pStart, pEnd), "TextConv: assertion failed: pWideString <= pWideStringEnd");
}

} // namespace
