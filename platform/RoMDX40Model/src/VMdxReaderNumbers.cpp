/*
 * Turns the trimmed text of a number into an unsigned int, int or double and reports how that went
 * as a status. Both integer parsers go through one 64-bit magnitude parser and then narrow to
 * their own range, while doubles go straight to std::from_chars. The whole text must be consumed,
 * and the caller's value changes only when the status is Ok.
 */
#include "VMdxReaderNumbers.h"

#include "MdxXmlText.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

namespace NMDX40 {
namespace NReader {

namespace {

// Decimal digits, or hexadecimal digits after "0x" / "0X".
VNumberStatus ParseMagnitude(std::string_view text, std::uint64_t& value)
{
    int base = 10;
    // "0x" alone fails the size test, stays decimal, stops at the 'x' and is not a number; "0x1F"
    // gives 31.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return VNumberStatus::NotANumber;
    const char* pEnd = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), pEnd, value, base);
    // On overflow from_chars still moves ptr past all the digits, so testing ptr first tells
    // trailing garbage from a number that is too large.
    if (result.ptr != pEnd) return VNumberStatus::NotANumber;
    // Too many digits for 64 bits still make a number.
    if (result.ec == std::errc::result_out_of_range) return VNumberStatus::OutOfRange;
    if (result.ec != std::errc()) return VNumberStatus::NotANumber;
    return VNumberStatus::Ok;
}

} // namespace

VNumberStatus ParseUInt(std::string_view text, unsigned int& value)
{
    std::uint64_t magnitude = 0;
    const VNumberStatus status = ParseMagnitude(text, magnitude);
    if (status != VNumberStatus::Ok) return status;
    if (magnitude > std::numeric_limits<unsigned int>::max()) return VNumberStatus::OutOfRange;
    value = static_cast<unsigned int>(magnitude);
    return VNumberStatus::Ok;
}

VNumberStatus ParseInt(std::string_view text, int& value)
{
    const bool negative = !text.empty() && text[0] == '-';
    std::uint64_t magnitude = 0;
    // The magnitude is parsed as unsigned, for which from_chars takes no sign, so "--5" is
    // refused.
    const VNumberStatus status = ParseMagnitude(text.substr(negative ? 1 : 0), magnitude);
    if (status != VNumberStatus::Ok) return status;
    // The negative side reaches one further: "-2147483648" fits, "2147483648" is out of range.
    const std::uint64_t limit = negative ? 0x80000000ull : 0x7FFFFFFFull;
    if (magnitude > limit) return VNumberStatus::OutOfRange;
    const std::int64_t signedValue = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    value = static_cast<int>(signedValue);
    return VNumberStatus::Ok;
}

VNumberStatus ParseDouble(std::string_view text, double& value)
{
    const char* pEnd = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), pEnd, value);
    if (text.empty() || result.ptr != pEnd) return VNumberStatus::NotANumber;
    if (result.ec == std::errc::result_out_of_range) return VNumberStatus::OutOfRange;
    if (result.ec != std::errc()) return VNumberStatus::NotANumber;
    return VNumberStatus::Ok;
}

bool IsPlainText(const char* p, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        // '&' may start a reference and bytes from 0x80 belong to multi-byte characters, so both
        // need decoding first.
        if ((c <= 0x20 && !NXmlText::IsXmlSpace(c)) || c >= 0x7F || c == '&') return false;
    }
    return true;
}

} // namespace NReader
} // namespace NMDX40
