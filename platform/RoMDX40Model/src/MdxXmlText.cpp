/*
 * Turns UTF-8 XML text into wide strings and wide strings back into UTF-8. Decode moves one cursor
 * over the input bytes and another over the caller's buffer: plain ASCII is widened eight bytes at
 * a time, and the rest goes one character per round through DecodeSequence, DecodeReference or the
 * line-end rules. AppendEscaped goes the other way, joining surrogates in NextCodePoint, encoding
 * in PutUtf8 and writing references for characters that Decode would otherwise change. Decode
 * reports a failure as false with a position, AppendEscaped as an exception.
 */
#include "MdxXmlText.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace NMDX40 {
namespace NXmlText {

namespace {

// Multiplying kOnes by a byte value repeats that value in all eight bytes: kOnes * 0x20 is
// 0x2020202020202020.
constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighs = 0x8080808080808080ull;

// Decides whether a code point above U+FFFF takes two wide units or one, in both directions.
constexpr bool kUtf16 = sizeof(wchar_t) == 2;

// Nonzero exactly when some byte is zero: subtracting one sets the top bit of a zero byte, and ~x
// drops bytes that had it set before. A borrow can also mark a byte above a real zero, so the
// result tells whether there is one, not where.
inline std::uint64_t HasZeroByte(std::uint64_t x) { return (x - kOnes) & ~x & kHighs; }

// True when any of the eight bytes needs more than a copy: not ASCII, a
// control character (line ends included), '&' or '<'.
inline bool NeedsCare(std::uint64_t x)
{
    // 0x0A - 0x20 wraps to 0xEA and is marked; 'A' gives 0x21 and is not. Bytes from 0x80 up are
    // masked out here and caught by x & kHighs.
    const std::uint64_t below20 = (x - kOnes * 0x20) & ~x & kHighs;
    return ((x & kHighs) | below20 | HasZeroByte(x ^ (kOnes * '&')) | HasZeroByte(x ^ (kOnes * '<'))) != 0;
}

// XML 1.0 characters (tab, line feed and carriage return are handled before).
inline bool IsAllowed(std::uint32_t cp)
{
    return (cp >= 0x20 && cp <= 0xD7FF) || (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
}

std::string CodePointName(std::uint32_t cp)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string name = "U+";
    // At least four digits: 0xB becomes U+000B, 0x1F600 becomes U+1F600.
    int nDigits = cp > 0xFFFF ? (cp > 0xFFFFF ? 6 : 5) : 4;
    for (int i = nDigits - 1; i >= 0; --i) name += kDigits[(cp >> (4 * i)) & 0xF];
    return name;
}

inline wchar_t* PutCodePoint(wchar_t* pOut, std::uint32_t cp)
{
    if (kUtf16 && cp >= 0x10000) {
        // U+1F600 leaves 0xF600, whose upper ten bits give 0xD83D and lower ten 0xDE00. The input
        // took at least four bytes, so two units still fit a buffer of one unit per byte.
        cp -= 0x10000;
        *pOut++ = static_cast<wchar_t>(0xD800 + (cp >> 10));
        *pOut++ = static_cast<wchar_t>(0xDC00 + (cp & 0x3FF));
    } else {
        *pOut++ = static_cast<wchar_t>(cp);
    }
    return pOut;
}

// One UTF-8 sequence of at least two bytes at p (p < pEnd); 0 bytes used on failure.
std::size_t DecodeSequence(const unsigned char* p, const unsigned char* pEnd, std::uint32_t& cp)
{
    const unsigned int lead = p[0];
    std::size_t n;
    unsigned int low = 0x80, high = 0xBF; // the allowed range of the second byte
    // 0xC0 and 0xC1 could only start overlong forms, and 0x80 to 0xBF are continuation bytes; both
    // fall to the last branch and fail.
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        cp = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;  // overlong
        if (lead == 0xED) high = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        cp = lead & 0x07;
        if (lead == 0xF0) low = 0x90;  // overlong
        if (lead == 0xF4) high = 0x8F; // above U+10FFFF
    } else {
        return 0;
    }
    // Has to come before p[1] is read: a sequence cut off by the end of the input fails here.
    if (static_cast<std::size_t>(pEnd - p) < n) return 0;
    if (p[1] < low || p[1] > high) return 0;
    for (std::size_t i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        // E2 82 AC: 0x02, then 0x82, then 0x20AC. On failure cp may hold such a partial value, so
        // callers go by the returned length.
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    return n;
}

// A reference at p ('&'); the bytes used, 0 on failure (message set).
std::size_t DecodeReference(const unsigned char* p, const unsigned char* pEnd, std::uint32_t& cp, std::string& message)
{
    // Bounds the search for ';', so a stray '&' in a long text does not scan to its end.
    const std::size_t nMax = 32;
    const unsigned char* pSemi = p + 1;
    while (pSemi < pEnd && *pSemi != ';' && static_cast<std::size_t>(pSemi - p) < nMax) ++pSemi;
    const std::string_view body(reinterpret_cast<const char*>(p + 1), static_cast<std::size_t>(pSemi - p - 1));
    if (pSemi >= pEnd || *pSemi != ';' || body.empty()) {
        message = "'&' that starts no reference (write &amp;)";
        return 0;
    }
    // The body plus '&' and ';': "&#x41;" has the body "#x41" and uses 6 bytes.
    const std::size_t nUsed = body.size() + 2;
    if (body[0] != '#') {
        if (body == "lt") cp = '<';
        else if (body == "gt") cp = '>';
        else if (body == "amp") cp = '&';
        else if (body == "apos") cp = '\'';
        else if (body == "quot") cp = '"';
        else {
            message = "unknown entity '&" + Excerpt(body) + ";'";
            return 0;
        }
        return nUsed;
    }
    const bool hex = body.size() > 1 && body[1] == 'x';
    std::size_t i = hex ? 2 : 1;
    std::uint32_t value = 0;
    // False for "&#;" and "&#x;", which have no digits.
    bool ok = i < body.size();
    for (; ok && i < body.size(); ++i) {
        const char c = body[i];
        unsigned int digit;
        if (c >= '0' && c <= '9') digit = static_cast<unsigned int>(c - '0');
        else if (hex && c >= 'a' && c <= 'f') digit = static_cast<unsigned int>(c - 'a' + 10);
        else if (hex && c >= 'A' && c <= 'F') digit = static_cast<unsigned int>(c - 'A' + 10);
        else { ok = false; break; }
        // Cannot overflow: value is at most 0x110000 before the step, and sixteen times that fits
        // 32 bits easily.
        value = value * (hex ? 16 : 10) + digit;
        if (value > 0x10FFFF) value = 0x110000; // stays out of range
    }
    // Tab, line feed and carriage return are named here because IsAllowed leaves them out.
    if (!ok || !(value == 0x9 || value == 0xA || value == 0xD || IsAllowed(value))) {
        message = "'&" + Excerpt(body) + ";' is no character XML allows";
        return 0;
    }
    cp = value;
    return nUsed;
}

} // namespace

// pOut is the caller's own pointer and moves as units are written, so after a failure it stands
// behind the text decoded so far.
bool Decode(wchar_t*& pOut, const char* pText, std::size_t nSize, VTextMode mode, VDecodeFailure& failure)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(pText);
    const unsigned char* const pEnd = p + nSize;
    const bool attribute = mode == VTextMode::Attribute;

    auto fail = [&](const unsigned char* pAt, std::string message) {
        failure.pAt = reinterpret_cast<const char*>(pAt);
        failure.message = std::move(message);
        return false;
    };

    while (p < pEnd) {
        // A word with a special byte is left to the code below, which handles one character before
        // the outer loop tries eight bytes again. memcpy is used because p need not be aligned.
        while (pEnd - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            if (NeedsCare(word)) break;
            for (int i = 0; i < 8; ++i) pOut[i] = static_cast<wchar_t>(p[i]);
            p += 8;
            pOut += 8;
        }
        // The word loop may have used up the input, and *p must not be read then.
        if (p >= pEnd) break;
        const unsigned int c = *p;
        if (c >= 0x80) {
            std::uint32_t cp = 0;
            const std::size_t n = DecodeSequence(p, pEnd, cp);
            if (n == 0) return fail(p, "invalid UTF-8");
            if (!IsAllowed(cp)) return fail(p, "character " + CodePointName(cp) + " is not allowed in XML");
            pOut = PutCodePoint(pOut, cp);
            p += n;
        } else if (c == '&' && mode != VTextMode::Raw) {
            std::uint32_t cp = 0;
            std::string message;
            const std::size_t n = DecodeReference(p, pEnd, cp, message);
            if (n == 0) return fail(p, std::move(message));
            pOut = PutCodePoint(pOut, cp); // references are not normalised
            p += n;
        } else if (c == '\r') {
            *pOut++ = attribute ? L' ' : L'\n';
            ++p;
            // Carriage return and line feed count as one line end: "a\r\nb" gives three units,
            // with a space in the middle for an attribute.
            if (p < pEnd && *p == '\n') ++p;
        } else if (c == '\n' || c == '\t') {
            *pOut++ = attribute ? L' ' : static_cast<wchar_t>(c);
            ++p;
        } else if (c < 0x20) {
            return fail(p, "character " + CodePointName(c) + " is not allowed in XML");
        } else if (c == '<' && attribute) {
            return fail(p, "'<' in an attribute value (write &lt;)");
        } else {
            *pOut++ = static_cast<wchar_t>(c);
            ++p;
        }
    }
    return true;
}

namespace {

// Expects a code point up to 0x10FFFF that is no surrogate; both callers check that first. U+20AC
// takes the third branch and gives E2 82 AC.
void PutUtf8(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The code point at text[i], advancing i; surrogate pairs are joined when
// wchar_t is UTF-16. An unpaired surrogate is returned as itself.
std::uint32_t NextCodePoint(std::wstring_view text, std::size_t& i)
{
    std::uint32_t cp = static_cast<std::uint32_t>(text[i++]);
    if (kUtf16 && cp >= 0xD800 && cp <= 0xDBFF && i < text.size()) {
        const std::uint32_t low = static_cast<std::uint32_t>(text[i]);
        if (low >= 0xDC00 && low <= 0xDFFF) {
            ++i;
            // 0xD83D and 0xDE00: 0x10000 + 0xF400 + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
    }
    return cp;
}

} // namespace

// When this throws, the text before the bad character is already in out.
void AppendEscaped(std::string& out, std::wstring_view text, VTextMode mode)
{
    const bool escaped = mode != VTextMode::Raw;
    const bool attribute = mode == VTextMode::Attribute;
    for (std::size_t i = 0; i < text.size();) {
        const std::uint32_t cp = NextCodePoint(text, i);
        switch (cp) {
        case '&': out += escaped ? "&amp;" : "&"; continue;
        case '<': out += escaped ? "&lt;" : "<"; continue;
        case '>': out += escaped ? "&gt;" : ">"; continue;
        case '"': out += attribute ? "&quot;" : "\""; continue;
        // Decode turns a literal tab or line feed in an attribute into a space, but keeps one
        // written as a reference.
        case '\t': out += attribute ? "&#9;" : "\t"; continue;
        case '\n': out += attribute ? "&#10;" : "\n"; continue;
        case '\r':
            // A literal carriage return comes back as a line feed; only a reference keeps it.
            if (!escaped) throw std::invalid_argument("character U+000D cannot be kept in a comment or processing instruction");
            out += "&#13;";
            continue;
        default:
            break;
        }
        if (cp < 0x80 && cp >= 0x20) {
            // Unpaired surrogates fail this test too, so they end in the exception.
            out += static_cast<char>(cp);
        } else if (IsAllowed(cp)) {
            PutUtf8(out, cp);
        } else {
            throw std::invalid_argument("character " + CodePointName(cp) + " cannot be written in XML");
        }
    }
}

std::string Utf8(std::wstring_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::uint32_t cp = NextCodePoint(text, i);
        // Surrogates reaching this point are unpaired. Control characters are encoded as they are,
        // since messages do not have to be valid XML.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) out += '?';
        else PutUtf8(out, cp);
    }
    return out;
}

std::string Excerpt(std::string_view utf8, std::size_t nMax)
{
    if (utf8.size() <= nMax) return std::string(utf8);
    std::size_t n = nMax;
    while (n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
    return std::string(utf8.substr(0, n)) + "...";
}

} // namespace NXmlText
} // namespace NMDX40
