#pragma once
// UTF-8 and the platform's wide text: paths reach the library as wide text,
// its log records come back as wide text.
#include <string>
#include <string_view>

namespace NMdx40To30 {

// Wide text of UTF-8 (UTF-16 where wchar_t has 16 bits). A malformed byte
// becomes U+FFFD, so a path with a stray byte still names something printable.
std::wstring WideFromUtf8(std::string_view text);

// UTF-8 of wide text; a lone surrogate becomes U+FFFD.
std::string Utf8FromWide(std::wstring_view text);

} // namespace NMdx40To30
