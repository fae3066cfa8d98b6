#include "DocumentStats.h"

namespace NMdx40To30 {

namespace {

// Skips from `position` past the next `end`; the end of the text when it is missing.
std::size_t SkipPast(std::string_view text, std::size_t position, std::string_view end)
{
    const std::size_t found = text.find(end, position);
    return found == std::string_view::npos ? text.size() : found + end.size();
}

} // namespace

std::uint64_t CountElements(std::string_view text)
{
    std::uint64_t count = 0;
    std::size_t position = text.find('<');
    while (position != std::string_view::npos && position + 1 < text.size()) {
        const std::string_view rest = text.substr(position);
        if (rest.compare(0, 4, "<!--") == 0)
            position = SkipPast(text, position + 4, "-->");
        else if (rest.compare(0, 9, "<![CDATA[") == 0)
            position = SkipPast(text, position + 9, "]]>");
        else if (rest[1] == '?')
            position = SkipPast(text, position + 2, "?>");
        else {
            // A start tag; "</" and "<!DOCTYPE" are not elements.
            if (rest[1] != '/' && rest[1] != '!') ++count;
            ++position;
        }
        position = text.find('<', position);
    }
    return count;
}

} // namespace NMdx40To30
