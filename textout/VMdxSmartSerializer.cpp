/*
 * Turns numbers and narrow text into UTF-8 bytes appended to mText, and hands the collected bytes
 * to a sink. Numbers are formatted into a stack buffer and copied in as ASCII, while narrow text
 * goes through the wide-unit path. Writing out reads mText without emptying it, so Reset has to
 * come before the next document.
 */
#include "textout/VMdxSmartSerializer.h"

#include "textout/IByteSink.h"
#include "textout/TextConv.h"

#include <cfloat>
#include <charconv>
#include <cmath>

namespace NOrvaneUtil {
namespace NXml {

void VSmartSerializer::WriteNarrowString(const char* pText)
{
    for (; *pText != '\0'; ++pText) {
        // A byte above 0x7F becomes two: 0xE9 is taken as U+00E9 and held as C3 A9.
        WriteNarrowChar(*pText);
    }
}

// Number texts are ASCII: their bytes are their UTF-8 form.
std::size_t VSmartSerializer::FormatUInt(std::uint32_t value, VNumberText& digits)
{
    return static_cast<std::size_t>(std::to_chars(digits, digits + kNumberChars, value).ptr - digits);
}

std::size_t VSmartSerializer::FormatInt(std::int32_t value, VNumberText& digits)
{
    return static_cast<std::size_t>(std::to_chars(digits, digits + kNumberChars, value).ptr - digits);
}

std::size_t VSmartSerializer::FormatDouble(double value, VNumberText& digits)
{
    const auto copy = [&digits](const char* pText, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) digits[i] = pText[i];
        return n;
    };
    if (std::isnan(value)) return copy("nan", 3);
    if (std::isinf(value)) return value < 0 ? copy("-inf", 4) : copy("inf", 3);
    // Catches -0.0 as well, since its magnitude is 0, so no "-0" is written.
    if (std::fabs(value) < DBL_MIN) {
        value = 0.0;
    }
    // Same text as printf's %.15g.
    return static_cast<std::size_t>(
        std::to_chars(digits, digits + kNumberChars, value, std::chars_format::general, 15).ptr - digits);
}

void VSmartSerializer::WriteUInt(std::uint32_t value)
{
    VNumberText digits;
    // Argument order does not matter here: digits is passed as a pointer, and FormatUInt has
    // filled it before AppendAscii reads it.
    mText.AppendAscii(digits, FormatUInt(value, digits));
}

void VSmartSerializer::WriteInt(std::int32_t value)
{
    VNumberText digits;
    mText.AppendAscii(digits, FormatInt(value, digits));
}

void VSmartSerializer::WriteDouble(double value)
{
    VNumberText digits;
    mText.AppendAscii(digits, FormatDouble(value, digits));
}

std::int32_t VSmartSerializer::RequestEncoding(std::int32_t /*encoding*/)
{
    mOutputEncoding = EncodingUtf8;
    mEncodingFixed = true;
    return mOutputEncoding;
}

bool VSmartSerializer::WriteToStream(IByteSink& sink)
{
    // Bytes refused while draining are gone, so writing the rest would leave a gap.
    if (mText.DrainFailed()) return false;
    const bool ok = mText.ForEachPiece([&sink](const char* p, std::size_t nBytes) {
        while (nBytes != 0) {
            // A held piece of 1.5 MiB goes out as 1 MiB, then 0.5 MiB.
            const std::size_t nPiece = nBytes < kWritePieceBytes ? nBytes : kWritePieceBytes;
            if (!sink.Write(p, nPiece)) return false;
            p += nPiece;
            nBytes -= nPiece;
        }
        return true;
    });
    if (!ok) return false;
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
    // Detaches the sink and also clears the drain failure, which clear() leaves alone.
    mText.DrainInto(nullptr);
    mText.clear();
    mEncodingFixed = false;
}
