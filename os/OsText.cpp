/*
 * Converts between UTF-8 and wide text without losing bytes that are not valid UTF-8. WideFromUtf8
 * decodes strictly and turns each byte it cannot use into an escape code point; Utf8FromWide reads
 * code points back and lets AppendUtf8 turn the escapes into bytes. Both directions must agree on
 * the same escape range.
 */
#include "os/OsText.h"

#include "textout/Utf8Encode.h"

namespace NRoMDX30Writer {
namespace NOs {

namespace NUtf8 = NOrvaneUtil::NUtf8;

namespace {

constexpr char32_t kEscapedByteBase = 0xDC00;

void AppendWide(std::wstring& out, char32_t code)
{
    if constexpr (sizeof(wchar_t) == 2) {
        if (code >= 0x10000) {
            // U+1F600 becomes 0xF600 here, which splits into D83D and DE00.
            code -= 0x10000;
            out += static_cast<wchar_t>(0xD800 + (code >> 10));
            out += static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
            return;
        }
    }
    out += static_cast<wchar_t>(code);
}

} // namespace

void AppendUtf8(std::string& out, char32_t code)
{
    if (code >= kEscapedByteBase + 0x80 && code <= kEscapedByteBase + 0xFF) {
        out += static_cast<char>(code - kEscapedByteBase);
        return;
    }
    char bytes[4];
    out.append(bytes, static_cast<std::size_t>(NUtf8::EncodeCodePoint(code, bytes) - bytes));
}

char32_t CodePointAt(std::wstring_view text, std::size_t& i)
{
    char32_t code = static_cast<char32_t>(text[i]);
    if constexpr (sizeof(wchar_t) == 2) {
        if (NUtf8::IsHighSurrogate(code) && i + 1 < text.size()) {
            const char32_t low = static_cast<char32_t>(text[i + 1]);
            if (NUtf8::IsLowSurrogate(low)) {
                code = NUtf8::JoinSurrogates(code, low);
                ++i;
            }
        }
    }
    return code;
}

std::wstring WideFromUtf8(std::string_view text)
{
    std::wstring out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t code = 0;
        char32_t minimum = 0;
        if (lead < 0x80) { length = 1; code = lead; }
        else if ((lead & 0xE0) == 0xC0) { length = 2; code = lead & 0x1F; minimum = 0x80; }
        else if ((lead & 0xF0) == 0xE0) { length = 3; code = lead & 0x0F; minimum = 0x800; }
        else if ((lead & 0xF8) == 0xF0) { length = 4; code = lead & 0x07; minimum = 0x10000; }
        // A continuation byte or 0xF8 and above as lead leaves the length 0; a sequence cut off by
        // the end of the text fails as well.
        bool valid = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        if (valid && (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))) valid = false;
        // Only the lead is consumed, and the next byte is tried as a new lead. ASCII leads are
        // always valid, so escapes start at U+DC80.
        if (!valid) {
            AppendWide(out, static_cast<char32_t>(kEscapedByteBase + lead));
            ++i;
            continue;
        }
        AppendWide(out, code);
        i += length;
    }
    return out;
}

std::string Utf8FromWide(std::wstring_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = CodePointAt(text, i);
        // The escapes lie inside the surrogate range, so they must be recognised before lone
        // surrogates are replaced.
        const bool escapedByte = code >= kEscapedByteBase + 0x80 && code <= kEscapedByteBase + 0xFF;
        if (!escapedByte && ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)) code = NUtf8::kReplacement;
        AppendUtf8(out, code);
    }
    return out;
}

} // namespace NOs
} // namespace NRoMDX30Writer
