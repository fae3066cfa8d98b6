#pragma once
// How the tools' lines look where a person reads them: the severity in colour
// on a terminal, as compilers show it, and ASCII separators where the locale
// is not UTF-8.
#include <cstdio>
#include <string>

namespace NTools {

struct VConsoleStyle {
    bool colour = false;  // "error:", "warning:", "note:" in colour
    bool ascii = false;   // ">" for "›", "->" for "→"
};

// --color's choice ("auto", "always" or "never") for a stream: auto is colour
// on a terminal unless NO_COLOR is set (and not empty) or TERM is "dumb".
// ASCII when the locale says a character set other than UTF-8 (the first of
// LC_ALL, LC_CTYPE and LANG that is set: "C", "POSIX", "de_DE.ISO-8859-1");
// with none set the text stays UTF-8, as the tools always wrote it.
VConsoleStyle ConsoleStyleFor(const std::string& colorChoice, std::FILE* pStream);

// Whether the locale's character set is UTF-8 (or none is named).
bool LocaleIsUtf8();

// The separators "›" and "→" of `text` as ">" and "->".
std::string AsciiSeparators(const std::string& text);

// `lines` (each ending in a line break, or one without) as `style` shows them.
std::string Styled(const std::string& lines, const VConsoleStyle& style);

} // namespace NTools
