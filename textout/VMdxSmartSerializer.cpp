#include "textout/VMdxSmartSerializer.h"

#include "textout/IByteSink.h"
#include "textout/TextConv.h"

#include <cfloat>
#include <charconv>
#include <cmath>

namespace NOrvaneUtil {
namespace NXml {

namespace {

// Number texts are ASCII: widen through a stack buffer, one append.
void AppendAscii(VWideText& out, const char* p, const char* pEnd)
{
    wchar_t wide[32];
    wchar_t* pWide = wide;
    while (p < pEnd) {
        *pWide++ = static_cast<wchar_t>(*p++);
    }
    out.append(wide, static_cast<std::size_t>(pWide - wide));
}

} // namespace

void VSmartSerializer::WriteNarrowString(const char* pText)
{
    for (; *pText != '\0'; ++pText) {
        WriteNarrowChar(*pText);
    }
}

void VSmartSerializer::WriteUInt(std::uint32_t value)
{
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    AppendAscii(mText, digits, result.ptr);
}

void VSmartSerializer::WriteInt(std::int32_t value)
{
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    AppendAscii(mText, digits, result.ptr);
}

void VSmartSerializer::WriteDouble(double value)
{
    if (std::isnan(value)) {
        mText.append(L"nan");
        return;
    }
    if (std::isinf(value)) {
        mText.append(value < 0 ? L"-inf" : L"inf");
        return;
    }
    if (std::fabs(value) < DBL_MIN) {
        value = 0.0;
    }
    // Same text as printf's %.15g.
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 15);
    AppendAscii(mText, digits, result.ptr);
}

std::int32_t VSmartSerializer::RequestEncoding(std::int32_t /*encoding*/)
{
    mOutputEncoding = EncodingUtf8;
    mEncodingFixed = true;
    return mOutputEncoding;
}

bool VSmartSerializer::WriteToStream(IByteSink& sink)
{
    char* pStart = nullptr;
    char* pEnd = nullptr;
    const wchar_t* pText = mText.data();
    const std::size_t nBytes = NTextConv::WideToUtf8(pText, pText + mText.size(), pStart, pEnd);
    if (nBytes == 0) {
        return true;
    }
    return sink.Write(pStart, nBytes);
}

} // namespace NXml
} // namespace NOrvaneUtil

void VMdxSmartSerializer::Reset()
{
    mText.clear();
    mEncodingFixed = false;
}
