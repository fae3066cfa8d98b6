/*
 * Escapes text for HTML in a single pass over its bytes. Append does the work for AppendHtml and
 * AppendSearchKey, which differ just in the function applied to plain ASCII characters.
 * CharacterLength judges the bytes from 0x80 on, and what it rejects is replaced, so the output is
 * valid UTF-8 whatever comes in.
 */
#include "HtmlText.h"

namespace NMdx40Tool {

namespace {

const char kReplacement[] = "\xEF\xBF\xBD"; // U+FFFD

// The length of the UTF-8 character at p (1 to 4), or 0 when the bytes
// there start none (an overlong form, a surrogate, past U+10FFFF, cut off).
std::size_t CharacterLength(const unsigned char* p, std::size_t nLeft)
{
    const unsigned char c = p[0];
    std::size_t nLength = 0;
    // The smallest value that needs this many bytes. E0 80 AF decodes to 0x2F, below 0x800, and is
    // refused as overlong.
    unsigned int nMin = 0;
    unsigned int value = 0;
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF)
        nLength = 2, nMin = 0x80, value = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF)
        nLength = 3, nMin = 0x800, value = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4)
        nLength = 4, nMin = 0x10000, value = c & 0x07;
    else
        return 0;
    // Must stand before the loop, which would otherwise read past the end of a text cut off within
    // a character.
    if (nLeft < nLength) return 0;
    for (std::size_t n = 1; n < nLength; ++n) {
        if ((p[n] & 0xC0) != 0x80) return 0;
        // C3 A9: 3 from the first byte, shifted by six and joined with 0x29, gives 0xE9.
        value = value << 6 | (p[n] & 0x3F);
    }
    if (value < nMin || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    return nLength;
}

template <class TLower>
void Append(std::string& out, std::string_view utf8, TLower lower)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t nSize = utf8.size();
    for (std::size_t n = 0; n < nSize;) {
        const unsigned char c = p[n];
        // The continue in these cases goes on with the loop over the text, past the code below the
        // switch.
        switch (c) {
        case '&':
            out += "&amp;";
            ++n;
            continue;
        case '<':
            out += "&lt;";
            ++n;
            continue;
        case '>':
            out += "&gt;";
            ++n;
            continue;
        case '"':
            out += "&quot;";
            ++n;
            continue;
        case '\'':
            out += "&#39;";
            ++n;
            continue;
        default: break;
        }
        if (c < 0x80) {
            const bool control = (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F;
            if (control)
                out += kReplacement;
            else
                out += lower(static_cast<char>(c));
            ++n;
            continue;
        }
        const std::size_t nLength = CharacterLength(p + n, nSize - n);
        // C1 controls (U+0080..U+009F) are no text either.
        if (nLength == 0 || (nLength == 2 && c == 0xC2 && p[n + 1] < 0xA0)) {
            out += kReplacement;
            // A bad byte is skipped alone and the next one tried afresh, so E2 followed by "("
            // gives U+FFFD and "(". A C1 control is a whole character: both its bytes go for one
            // replacement.
            n += nLength ? nLength : 1;
            continue;
        }
        out.append(utf8.data() + n, nLength);
        n += nLength;
    }
}

} // namespace

void AppendHtml(std::string& out, std::string_view utf8)
{
    Append(out, utf8, [](char c) { return c; });
}

std::string Html(std::string_view utf8)
{
    std::string out;
    AppendHtml(out, utf8);
    return out;
}

void AppendSearchKey(std::string& out, std::string_view utf8)
{
    // Letters outside ASCII keep their case, so a search for them depends on it.
    Append(out, utf8, [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
}

} // namespace NMdx40Tool
