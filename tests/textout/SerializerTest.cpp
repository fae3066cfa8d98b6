/*
 * Checks the text a serializer collects and the UTF-8 bytes it hands to a sink. The tests append
 * values to a local serializer, then compare the collected text or what arrived in a
 * VRecordingSink, which also counts calls and can be told to fail. Copying out leaves the document
 * in place, so a test that puts a second document into the same serializer calls Reset or
 * ReleaseStorage in between.
 */
#include "ByteSinks.h"
#include "textout/VMdxSmartSerializer.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>

namespace {

// Uses a new serializer for each value, so the collected text is that one number, and returns a
// copy that outlives the serializer.
std::wstring DoubleText(double value)
{
    VMdxSmartSerializer serializer;
    serializer.WriteDouble(value);
    return std::wstring(serializer.GetCollectedText());
}

TEST(TextOutSerializer, DoubleTexts)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The cases pin fifteen significant digits with trailing zeros dropped. The exponent form
    // starts below 0.0001 and at 1e15: 123456789012345 is written out, 1e15 becomes 1e+15.
    // Negative zero and values smaller than DBL_MIN, such as 1e-310, come out as a plain 0 without
    // sign, and a NaN loses its sign too.
    struct VCase {
        double value;
        const wchar_t* pExpected;
    } cases[] = {
        {2.5, L"2.5"},
        {100, L"100"},
        {1.0 / 3.0, L"0.333333333333333"},
        {-40.5, L"-40.5"},
        {0.0001, L"0.0001"},
        {0.00001, L"1e-05"},
        {1e20, L"1e+20"},
        {1e15, L"1e+15"},
        {123456789012345.0, L"123456789012345"},
        {0.1 + 0.2, L"0.3"},
        {1234567.8901234567, L"1234567.89012346"},
        {0.000123456789012345678, L"0.000123456789012346"},
        {1e100, L"1e+100"},
        {-2.5e-300, L"-2.5e-300"},
        {DBL_MAX, L"1.79769313486232e+308"},
        {DBL_MIN, L"2.2250738585072e-308"},
        {-DBL_MIN, L"-2.2250738585072e-308"},
        {0.0, L"0"},
        {-0.0, L"0"},
        {1e-310, L"0"},
        {-1e-310, L"0"},
        {nan, L"nan"},
        {-nan, L"nan"},
        {inf, L"inf"},
        {-inf, L"-inf"},
    };
    for (const VCase& c : cases) {
        EXPECT_EQ(DoubleText(c.value), c.pExpected) << c.pExpected;
    }
}

TEST(TextOutSerializer, DoublesMatchPrintfFifteenDigits)
{
    // Values like 9.999999999999995 lie where rounding to fifteen digits can carry into the next
    // power of ten.
    const double mantissas[] = {1, 1.5, 2.0 / 3.0, 9.99999999999999, 9.999999999999995, 9.9999999999999949,
                                4.35, 0.5, 7.000000000000001, 3.14159265358979323846};
    for (double mantissa : mantissas) {
        // The exponents keep every value normal: the smallest is about 5e-308, above DBL_MIN, and
        // the largest about 1e308, below DBL_MAX. Smaller values would be written as 0 and no
        // longer agree with printf.
        for (int exponent = -307; exponent <= 307; ++exponent) {
            for (double sign : {1.0, -1.0}) {
                const double value = sign * mantissa * std::pow(10.0, exponent);
                char expected[64];
                std::snprintf(expected, sizeof expected, "%.15g", value);
                const std::wstring actual = DoubleText(value);
                // The expected text is plain ASCII, so widening it char by char is enough. ASSERT
                // stops at the first difference instead of reporting thousands.
                ASSERT_EQ(actual, std::wstring(expected, expected + std::char_traits<char>::length(expected)))
                    << "value " << expected;
            }
        }
    }
}

TEST(TextOutSerializer, IntegerAndBoolTexts)
{
    VMdxSmartSerializer serializer;
    serializer.WriteInt(-5);
    serializer.WriteChar(L' ');
    serializer.WriteInt(0);
    serializer.WriteChar(L' ');
    serializer.WriteInt(INT32_MIN);
    serializer.WriteChar(L' ');
    serializer.WriteInt(INT32_MAX);
    serializer.WriteChar(L' ');
    serializer.WriteUInt(0);
    serializer.WriteChar(L' ');
    // The largest unsigned value would show as -1 if it passed through the signed path.
    serializer.WriteUInt(4294967295u);
    serializer.WriteChar(L' ');
    serializer.WriteBool(true);
    // No separator stands between the two bools, so the expected text ends in "10": 1 for true,
    // then 0 for false.
    serializer.WriteBool(false);
    EXPECT_EQ(serializer.GetCollectedText(), L"-5 0 -2147483648 2147483647 0 4294967295 10");
}

TEST(TextOutSerializer, TextAppends)
{
    VMdxSmartSerializer serializer;
    serializer.WriteString(L"a\u20AC");
    serializer.WriteString(L"");
    serializer.WriteChar(L'<');
    // Narrow bytes are taken as the code points of the same number: 0xE9 becomes U+00E9. With a
    // signed char, 0xFF is -1 and must still give U+00FF, not a sign-extended value.
    serializer.WriteNarrowString("n\xE9");
    serializer.WriteNarrowChar('\xFF');
    EXPECT_EQ(serializer.GetCollectedText(), L"a\u20AC<n\u00E9\u00FF");
}

TEST(TextOutSerializer, ResetEmptiesTheDocumentAndOpensTheEncoding)
{
    VMdxSmartSerializer serializer;
    EXPECT_FALSE(serializer.IsEncodingFixed());
    EXPECT_EQ(serializer.GetOutputEncoding(), NOrvaneUtil::NXml::EncodingUtf8);
    serializer.WriteString(L"first");
    // A request returns the encoding in force and fixes it; Reset below lifts that again along
    // with emptying the text.
    EXPECT_EQ(serializer.RequestEncoding(NOrvaneUtil::NXml::EncodingUtf8), 2);
    EXPECT_TRUE(serializer.IsEncodingFixed());

    serializer.Reset();
    EXPECT_EQ(serializer.GetCollectedText(), L"");
    EXPECT_FALSE(serializer.IsEncodingFixed());
    EXPECT_EQ(serializer.GetOutputEncoding(), 2);

    VRecordingSink sink;
    EXPECT_TRUE(serializer.WriteToStream(sink));
    // An empty document is a success that never reaches the sink, not a call with zero bytes.
    EXPECT_EQ(sink.mCalls, 0);
}

TEST(TextOutSerializer, OnlyUtf8CanBeRequested)
{
    VMdxSmartSerializer serializer;
    // Asking for another encoding is no error: the answer is the encoding that stays in use.
    EXPECT_EQ(serializer.RequestEncoding(0), 2);
    EXPECT_EQ(serializer.GetOutputEncoding(), 2);
}

TEST(TextOutSerializer, WritesTheDocumentAsUtf8)
{
    VMdxSmartSerializer serializer;
    std::wstring document = L"<A>\u00E9\u20AC";
    document += static_cast<wchar_t>(0xD83D);
    document += static_cast<wchar_t>(0xDE00);
    document += static_cast<wchar_t>(0xDC00);  // unpaired
    document += L"</A>\n";
    serializer.WriteString(document.c_str());

    VRecordingSink sink;
    EXPECT_TRUE(serializer.WriteToStream(sink));
    EXPECT_EQ(sink.mCalls, 1);
    // U+00E9 takes two bytes, U+20AC three and the pair four; the unpaired low half turns into the
    // three bytes of U+FFFD.
    const std::string expected = "<A>\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xEF\xBF\xBD</A>\n";
    EXPECT_EQ(sink.mBytes, expected);
    EXPECT_EQ(serializer.GetCollectedBytes(), expected);

    // A second copy-out gives the same bytes.
    VRecordingSink again;
    EXPECT_TRUE(serializer.WriteToStream(again));
    EXPECT_EQ(again.mBytes, sink.mBytes);
}

// The halves of a pair may come in two appends of any kind; whatever breaks
// them apart leaves U+FFFD for the one left alone, as one conversion of the
// whole text would.
TEST(TextOutSerializer, SurrogateHalvesAcrossAppends)
{
    const wchar_t high = static_cast<wchar_t>(0xD83D);
    const wchar_t low = static_cast<wchar_t>(0xDE00);
    const std::string pair = "\xF0\x9F\x98\x80";
    const std::string lone = "\xEF\xBF\xBD";
    const std::wstring highText(1, high), lowText(1, low);
    struct VCase {
        const char* pName;
        // The lambdas capture the locals above by reference, so the table must not outlive this
        // test body.
        std::function<void(VMdxSmartSerializer&)> append;
        std::string expected;
    } cases[] = {
        {"two chars", [&](VMdxSmartSerializer& s) { s.WriteChar(high); s.WriteChar(low); }, pair},
        {"two strings", [&](VMdxSmartSerializer& s) { s.WriteString((L"a" + highText).c_str()); s.WriteString((lowText + L"b").c_str()); }, "a" + pair + "b"},
        {"high then number", [&](VMdxSmartSerializer& s) { s.WriteChar(high); s.WriteUInt(7); }, lone + "7"},
        {"high then bool", [&](VMdxSmartSerializer& s) { s.WriteChar(high); s.WriteBool(true); }, lone + "1"},
        {"high then narrow", [&](VMdxSmartSerializer& s) { s.WriteChar(high); s.WriteNarrowChar('x'); }, lone + "x"},
        {"high then high then low", [&](VMdxSmartSerializer& s) { s.WriteChar(high); s.WriteChar(high); s.WriteChar(low); }, lone + pair},
        {"high, empty string, low", [&](VMdxSmartSerializer& s) { s.WriteChar(high); s.WriteString(L""); s.WriteChar(low); }, pair},
        {"low then high", [&](VMdxSmartSerializer& s) { s.WriteChar(low); s.WriteChar(high); }, lone + lone},
        {"high at the end", [&](VMdxSmartSerializer& s) { s.WriteString(L"<A/>"); s.WriteChar(high); }, "<A/>" + lone},
    };
    for (const VCase& c : cases) {
        // A new serializer per case keeps a high half still waiting for its partner from joining
        // the next case's text.
        VMdxSmartSerializer serializer;
        c.append(serializer);
        VRecordingSink sink;
        EXPECT_TRUE(serializer.WriteToStream(sink)) << c.pName;
        EXPECT_EQ(sink.mBytes, c.expected) << c.pName;
        // Asked after the copy-out: a high half left at the end must show as one U+FFFD here too,
        // not be dropped or added twice.
        EXPECT_EQ(serializer.GetCollectedBytes(), c.expected) << c.pName;
    }
}

// A large document goes out in pieces of a fixed size, together exactly the document.
TEST(TextOutSerializer, LargeDocumentGoesOutInPieces)
{
    VMdxSmartSerializer serializer;
    const std::size_t nPiece = VMdxSmartSerializer::kWritePieceBytes;
    std::wstring line = L"<E>\u00E9</E>\n";
    std::size_t nBytes = 0;
    while (nBytes < 2 * nPiece + 100) {
        serializer.WriteString(line.c_str());
        // The line has nine units, but U+00E9 takes two bytes, so each append adds ten.
        nBytes += 10;
    }
    VRecordingSink sink;
    ASSERT_TRUE(serializer.WriteToStream(sink));
    // The loop ends at most nine bytes past two pieces plus 100, so two full pieces and a short
    // third go out.
    EXPECT_EQ(sink.mCalls, 3);
    EXPECT_EQ(sink.mBytes.size(), nBytes);
    EXPECT_EQ(sink.mBytes, serializer.GetCollectedBytes());
}

TEST(TextOutSerializer, ReleaseStorageKeepsOnlyWhatASmallDocumentNeeds)
{
    VMdxSmartSerializer serializer;
    // One byte per character, so the document is four times what may be kept.
    serializer.WriteString(std::wstring(4 * VMdxSmartSerializer::kKeptBytes, L'x').c_str());
    EXPECT_GT(serializer.GetCapacity(), VMdxSmartSerializer::kKeptBytes);
    serializer.ReleaseStorage();
    // At most the first piece stays, whatever the size of the last document.
    EXPECT_LE(serializer.GetCapacity(), VMdxSmartSerializer::kKeptBytes);
    EXPECT_EQ(serializer.GetCollectedBytes(), "");

    serializer.WriteString(L"<small/>");
    // This capacity is already within the limit, so ReleaseStorage must leave it alone. The text
    // is still emptied, as the next append shows.
    const std::size_t nSmall = serializer.GetCapacity();
    serializer.ReleaseStorage();
    EXPECT_EQ(serializer.GetCapacity(), nSmall);
    serializer.WriteString(L"<B/>");
    EXPECT_EQ(serializer.GetCollectedBytes(), "<B/>");
}

TEST(TextOutSerializer, FailingSinkIsReported)
{
    VMdxSmartSerializer serializer;
    serializer.WriteString(L"<A/>");
    VRecordingSink sink;
    sink.mFail = true;
    EXPECT_FALSE(serializer.WriteToStream(sink));
    // The short document fits one piece, and a piece that failed is not offered again.
    EXPECT_EQ(sink.mCalls, 1);
}

TEST(TextOutSerializer, SecondDocumentHoldsOnlyItself)
{
    VMdxSmartSerializer serializer;
    serializer.WriteString(L"<FIRST>a long first document</FIRST>");
    VRecordingSink first;
    ASSERT_TRUE(serializer.WriteToStream(first));
    // WriteToStream does not empty the document; without this Reset the second copy-out would
    // start with the first text.
    serializer.Reset();
    serializer.WriteString(L"<B/>");
    VRecordingSink second;
    ASSERT_TRUE(serializer.WriteToStream(second));
    EXPECT_EQ(second.mBytes, "<B/>");
}

} // namespace
