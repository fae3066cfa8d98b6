#pragma once
// A JSON string of text meant to be UTF-8, which JSON takes as it is: the
// quote, the backslash and the controls get escapes (DEL and the C1 controls
// U+0080..U+009F too, which JSON would allow raw: a report shown on a
// terminal must not drive it). A file name can be any
// bytes, so each byte that is no part of a UTF-8 character is replaced and
// the text stays valid JSON; the caller says by what. Header-only, so the
// writer library and the tools build the same code without an export.
#include <cstddef>
#include <string>

namespace NRoMDX30Writer {
namespace NJson {

// The length of the UTF-8 character that starts at `i`, or 0 where the bytes
// there are none: a stray continuation byte, a cut sequence, an overlong form,
// a surrogate or a value past U+10FFFF.
inline std::size_t Utf8CharacterLength(const std::string& text, std::size_t i)
{
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) { length = 2; code = lead & 0x1Fu; minimum = 0x80; }
    else if ((lead & 0xF0) == 0xE0) { length = 3; code = lead & 0x0Fu; minimum = 0x800; }
    else if ((lead & 0xF8) == 0xF0) { length = 4; code = lead & 0x07u; minimum = 0x10000; }
    else return 0;
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3Fu);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

// How a form of JSON writes what has no character of its own.
struct VStringStyle {
    const char* pStrayByte;  // in place of a byte that starts no character
    bool upperCaseHex;       // in the hex digits of a control character's escape
};

// "\u00XX" of a control character (below U+0100).
inline void AppendControlEscape(std::string& json, unsigned char code, const VStringStyle& style)
{
    const char* pDigits = style.upperCaseHex ? "0123456789ABCDEF" : "0123456789abcdef";
    json += "\\u00";
    json += pDigits[code >> 4];
    json += pDigits[code & 15];
}

inline void AppendString(std::string& json, const std::string& text, const VStringStyle& style)
{
    json += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            const std::size_t length = Utf8CharacterLength(text, i);
            if (length == 0) {
                json += style.pStrayByte;
                ++i;
            } else if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
                AppendControlEscape(json, static_cast<unsigned char>(text[i + 1]), style);  // C2 80..C2 9F
                i += 2;
            } else {
                json.append(text, i, length);
                i += length;
            }
            continue;
        }
        switch (c) {
        case '"': json += "\\\""; break;
        case '\\': json += "\\\\"; break;
        case '\n': json += "\\n"; break;
        case '\r': json += "\\r"; break;
        case '\t': json += "\\t"; break;
        default:
            if (byte < 0x20 || byte == 0x7F)
                AppendControlEscape(json, byte, style);
            else
                json += c;
        }
        ++i;
    }
    json += '"';
}

} // namespace NJson
} // namespace NRoMDX30Writer
