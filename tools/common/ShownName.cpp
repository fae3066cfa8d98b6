/*
 * Decides whether a name can be shown as it is and, if not, rewrites it with C escapes. A first
 * pass only looks for a reason to quote; when it finds one, a second pass builds the quoted text.
 * Both passes use the same tests for character length and control characters, and must go on
 * agreeing.
 */
#include "ShownName.h"

#include "textout/JsonString.h"

#include <cstddef>

namespace NTools {

namespace {

using NRoMDX30Writer::NJson::Utf8CharacterLength;

// A C1 control (U+0080..U+009F) is C2 80..C2 9F in UTF-8.
bool IsC1Control(const std::string& text, std::size_t i)
{
    // Call this only for a character of length 2, or i + 1 may lie past the text. A valid second
    // byte is at least 0x80, so only the upper limit is tested.
    return static_cast<unsigned char>(text[i]) == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
}

bool IsPlain(const std::string& name)
{
    // Shown raw, such a name could be taken for the quoted form of another.
    if (!name.empty() && name[0] == '"') return false;
    for (std::size_t i = 0; i < name.size();) {
        const unsigned char byte = static_cast<unsigned char>(name[i]);
        if (byte < 0x20 || byte == 0x7F) return false;
        const std::size_t length = Utf8CharacterLength(name, i);
        if (length == 0 || (length == 2 && IsC1Control(name, i))) return false;
        i += length;
    }
    return true;
}

void AppendOctal(std::string& out, unsigned char byte)
{
    out += '\\';
    // The byte 0xE9 gives 3, 5 and 1, so \351. The digits are always three, so a digit that
    // follows in the name is not read as part of the escape.
    out += static_cast<char>('0' + (byte >> 6));
    out += static_cast<char>('0' + ((byte >> 3) & 7));
    out += static_cast<char>('0' + (byte & 7));
}

} // namespace

std::string ShownName(const std::string& name)
{
    if (IsPlain(name)) return name;
    std::string shown = "\"";
    for (std::size_t i = 0; i < name.size();) {
        const char c = name[i];
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            const std::size_t length = Utf8CharacterLength(name, i);
            if (length == 0 || (length == 2 && IsC1Control(name, i))) {
                // One byte at a time: of a C1 control both come out in octal.
                AppendOctal(shown, byte);
                ++i;
                if (length == 2) AppendOctal(shown, static_cast<unsigned char>(name[i++]));
            } else {
                shown.append(name, i, length);
                i += length;
            }
            continue;
        }
        switch (c) {
        case '\a': shown += "\\a"; break;
        case '\b': shown += "\\b"; break;
        case '\t': shown += "\\t"; break;
        case '\n': shown += "\\n"; break;
        case '\v': shown += "\\v"; break;
        case '\f': shown += "\\f"; break;
        case '\r': shown += "\\r"; break;
        case '"': shown += "\\\""; break;
        // A backslash alone does not cause quoting, but inside quotes it is doubled to tell it
        // from an escape.
        case '\\': shown += "\\\\"; break;
        default:
            if (byte < 0x20 || byte == 0x7F)
                AppendOctal(shown, byte);
            else
                shown += c;
        }
        ++i;
    }
    return shown + "\"";
}

std::string QuotedName(const std::string& name) { return IsPlain(name) ? "'" + name + "'" : ShownName(name); }

} // namespace NTools
