#pragma once
// UTF-8 and the platform's wide text (UTF-16 where wchar_t has 16 bits). A
// byte 0x80..0xFF that is no part of a UTF-8 character travels in wide text
// as the code point U+DC00 + byte (U+DC80..U+DCFF) and becomes that byte
// again on the way back: a file name of any bytes passes through unchanged.
// The library's file layer and the converter share this one convention.
#include <cstddef>
#include <string>
#include <string_view>

namespace NRoMDX30Writer {
namespace NOs {

// Appends the UTF-8 of one code point; U+DC80..U+DCFF become their byte.
void AppendUtf8(std::string& out, char32_t code);

// The code point at text[i] (a surrogate pair joined where wchar_t has 16
// bits); i is left on its last unit.
char32_t CodePointAt(std::wstring_view text, std::size_t& i);

// Wide text of UTF-8; each byte that is no part of a character becomes
// U+DC80..U+DCFF.
std::wstring WideFromUtf8(std::string_view text);

// UTF-8 of wide text; U+DC80..U+DCFF become their bytes again, any other
// lone surrogate becomes U+FFFD.
std::string Utf8FromWide(std::wstring_view text);

} // namespace NOs
} // namespace NRoMDX30Writer
