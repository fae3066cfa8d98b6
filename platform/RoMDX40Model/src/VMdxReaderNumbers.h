#pragma once
// Number texts of the MDX 4.0 format: decimal, or hexadecimal after "0x" /
// "0X" for integers; the C locale's general form for doubles. The text comes
// trimmed.
#include <cstddef>
#include <string_view>

namespace NMDX40 {
namespace NReader {

enum class VNumberStatus { Ok, NotANumber, OutOfRange };

VNumberStatus ParseUInt(std::string_view text, unsigned int& value);
// A sign is only "-"; the magnitude as for ParseUInt.
VNumberStatus ParseInt(std::string_view text, int& value);
VNumberStatus ParseDouble(std::string_view text, double& value);

// Printable ASCII and white space only: a number can be parsed from the bytes as they are.
bool IsPlainText(const char* p, std::size_t n);

} // namespace NReader
} // namespace NMDX40
