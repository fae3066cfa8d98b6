#include "ByteSinks.h"
#include "textout/VMdxSmartSerializer.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace {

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
    const double mantissas[] = {1, 1.5, 2.0 / 3.0, 9.99999999999999, 9.999999999999995, 9.9999999999999949,
                                4.35, 0.5, 7.000000000000001, 3.14159265358979323846};
    for (double mantissa : mantissas) {
        for (int exponent = -307; exponent <= 307; ++exponent) {
            for (double sign : {1.0, -1.0}) {
                const double value = sign * mantissa * std::pow(10.0, exponent);
                char expected[64];
                std::snprintf(expected, sizeof expected, "%.15g", value);
                const std::wstring actual = DoubleText(value);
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
    serializer.WriteUInt(4294967295u);
    serializer.WriteChar(L' ');
    serializer.WriteBool(true);
    serializer.WriteBool(false);
    EXPECT_EQ(serializer.GetCollectedText(), L"-5 0 -2147483648 2147483647 0 4294967295 10");
}

TEST(TextOutSerializer, TextAppends)
{
    VMdxSmartSerializer serializer;
    serializer.WriteString(L"a\u20AC");
    serializer.WriteString(L"");
    serializer.WriteChar(L'<');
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
    EXPECT_EQ(serializer.RequestEncoding(NOrvaneUtil::NXml::EncodingUtf8), 2);
    EXPECT_TRUE(serializer.IsEncodingFixed());

    serializer.Reset();
    EXPECT_EQ(serializer.GetCollectedText(), L"");
    EXPECT_FALSE(serializer.IsEncodingFixed());
    EXPECT_EQ(serializer.GetOutputEncoding(), 2);

    VRecordingSink sink;
    EXPECT_TRUE(serializer.WriteToStream(sink));
    EXPECT_EQ(sink.mCalls, 0);
}

TEST(TextOutSerializer, OnlyUtf8CanBeRequested)
{
    VMdxSmartSerializer serializer;
    EXPECT_EQ(serializer.RequestEncoding(0), 2);
    EXPECT_EQ(serializer.GetOutputEncoding(), 2);
}

TEST(TextOutSerializer, WritesTheDocumentAsUtf8InOneWrite)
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
    EXPECT_EQ(sink.mBytes, "<A>\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xEF\xBF\xBD</A>\n");
    EXPECT_EQ(serializer.GetCollectedText(), document);

    // A second copy-out gives the same bytes.
    VRecordingSink again;
    EXPECT_TRUE(serializer.WriteToStream(again));
    EXPECT_EQ(again.mBytes, sink.mBytes);
}

TEST(TextOutSerializer, FailingSinkIsReported)
{
    VMdxSmartSerializer serializer;
    serializer.WriteString(L"<A/>");
    VRecordingSink sink;
    sink.mFail = true;
    EXPECT_FALSE(serializer.WriteToStream(sink));
    EXPECT_EQ(sink.mCalls, 1);
}

TEST(TextOutSerializer, SecondDocumentHoldsOnlyItself)
{
    VMdxSmartSerializer serializer;
    serializer.WriteString(L"<FIRST>a long first document</FIRST>");
    VRecordingSink first;
    ASSERT_TRUE(serializer.WriteToStream(first));
    serializer.Reset();
    serializer.WriteString(L"<B/>");
    VRecordingSink second;
    ASSERT_TRUE(serializer.WriteToStream(second));
    EXPECT_EQ(second.mBytes, "<B/>");
}

} // namespace
