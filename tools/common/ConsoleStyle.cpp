/*
 * Decides how message lines look on a stream and rewrites them accordingly. ConsoleStyleFor
 * combines the colour choice, the terminal and the environment into a VConsoleStyle, and Styled
 * applies it: separators first, over the whole text, then colour line by line. The two settings
 * are independent, so text may be plain ASCII and coloured at once.
 */
#include "ConsoleStyle.h"

#include "OsConsole.h"

#include <cctype>
#include <cstdlib>

namespace NTools {

namespace {

const char* Environment(const char* pName)
{
    const char* pValue = std::getenv(pName);
    // A variable that is set but empty counts as unset, so an empty LC_ALL lets LC_CTYPE decide.
    return pValue && *pValue ? pValue : nullptr;
}

std::string Lower(std::string text)
{
    // The cast matters because tolower is undefined for negative values other than EOF, which a
    // plain char can hold.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // The search resumes behind the inserted text, so a replacement is never itself searched.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// One line with its first severity ("...: error: ") in colour, as gcc and clang show it.
void AppendColouredLine(std::string& out, const std::string& line)
{
    static const struct {
        const char* pWord;
        const char* pColour;
    } kSeverities[] = {{": error: ", "\033[1;31m"}, {": warning: ", "\033[1;35m"}, {": note: ", "\033[1;36m"}};
    // npos is the largest size_t: a word that is not found never compares below it, and the
    // earliest severity in the line wins.
    std::size_t nBest = std::string::npos;
    const char* pWord = nullptr;
    const char* pColour = nullptr;
    for (const auto& severity : kSeverities) {
        const std::size_t at = line.find(severity.pWord);
        if (at < nBest) {
            nBest = at;
            pWord = severity.pWord;
            pColour = severity.pColour;
        }
    }
    if (!pWord) {
        out += line;
        return;
    }
    const std::string word(pWord + 2, std::char_traits<char>::length(pWord) - 3);  // "error:"
    // In "a.xml: error: bad" nBest is 5, so the first 7 characters stay plain, the 6 of "error:"
    // are coloured, and the rest follows from 13.
    out.append(line, 0, nBest + 2);
    out += pColour + word + "\033[0m";
    out.append(line, nBest + 2 + word.size(), std::string::npos);
}

} // namespace

bool LocaleIsUtf8()
{
    const char* pLocale = Environment("LC_ALL");
    if (!pLocale) pLocale = Environment("LC_CTYPE");
    if (!pLocale) pLocale = Environment("LANG");
    if (!pLocale) return true;
    const std::string locale = Lower(pLocale);
    return locale.find("utf-8") != std::string::npos || locale.find("utf8") != std::string::npos;
}

VConsoleStyle ConsoleStyleFor(const std::string& colorChoice, std::FILE* pStream)
{
    VConsoleStyle style;
    if (colorChoice == "always") {
        style.colour = true;
    } else if (colorChoice != "never") {
        // Any choice other than "always" and "never" ends up here, an empty one included.
        const char* pTerm = Environment("TERM");
        style.colour = NOs::TerminalShowsColour(pStream) && !Environment("NO_COLOR") && !(pTerm && std::string(pTerm) == "dumb");
    }
    style.ascii = !LocaleIsUtf8();
    return style;
}

std::string AsciiSeparators(const std::string& text)
{
    std::string ascii = text;
    ReplaceAll(ascii, "\xE2\x80\xBA", ">");
    ReplaceAll(ascii, "\xE2\x86\x92", "->");
    return ascii;
}

std::string Styled(const std::string& lines, const VConsoleStyle& style)
{
    const std::string text = style.ascii ? AsciiSeparators(lines) : lines;
    if (!style.colour) return text;
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const bool broken = end != std::string::npos;
        if (!broken) end = text.size();
        AppendColouredLine(out, text.substr(start, end - start));
        // The break is written after the colour reset, and only if the text had one; an unfinished
        // last line stays unfinished.
        if (broken) out += '\n';
        start = end + 1;
    }
    return out;
}

} // namespace NTools
