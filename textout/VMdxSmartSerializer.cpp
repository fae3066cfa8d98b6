#include "textout/VMdxSmartSerializer.h"

#include "textout/IByteSink.h"
#include "textout/TextConv.h"

#include <cfloat>
#include <charconv>
#include <cmath>

namespace NOrvaneUtil {
namespace NXml {

namespace {

// Number texts are ASCII: their bytes are their UTF-8 form.
void AppendAscii(VUtf8Text& out, const char* p, const char* pEnd)
{
    out.AppendAscii(p, static_cast<std::size_t>(pEnd - p));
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
        mText.AppendAscii("nan", 3);
        return;
    }
    if (std::isinf(value)) {
        if (value < 0)
            mText.AppendAscii("-inf", 4);
        else
            mText.AppendAscii("inf", 3);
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
    const char* p = mText.data();
    const char* const pEnd = p + mText.size();
    while (p != pEnd) {
        const std::size_t nLeft = static_cast<std::size_t>(pEnd - p);
        const std::size_t nPiece = nLeft < kWritePieceBytes ? nLeft : kWritePieceBytes;
        if (!sink.Write(p, nPiece)) return false;
        p += nPiece;
    }
    // A high surrogate at the very end has no partner.
    if (mText.HasPendingHalf())
        return sink.Write(VUtf8Text::kReplacementBytes.data(), VUtf8Text::kReplacementBytes.size());
    return true;
}

std::wstring VSmartSerializer::GetCollectedText() const
{
    return NTextConv::Utf8ToWide(GetCollectedBytes());
}

} // namespace NXml
} // namespace NOrvaneUtil

void VMdxSmartSerializer::Reset()
{
    mText.clear();
    mEncodingFixed = false;
}
