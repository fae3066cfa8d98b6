#pragma once
// UTF-8 and the platform's wide text: paths reach the library as wide text,
// its log records come back as wide text.
#include <string>
#include <string_view>

namespace NMdx40To30 {

// Wide text of UTF-8 (UTF-16 where wchar_t has 16 bits). Each byte that is
// no part of a UTF-8 character becomes the code point U+DC00 + byte
// (U+DC80..U+DCFF), which the library's file layer turns back into that byte:
// a file name of any bytes reaches the file system unchanged.
std::wstring WideFromUtf8(std::string_view text);

// UTF-8 of wide text; U+DC80..U+DCFF become their bytes again, any other
// lone surrogate becomes U+FFFD.
std::string Utf8FromWide(std::wstring_view text);

} // namespace NMdx40To30
