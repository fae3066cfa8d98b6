#pragma once
// The UTF-8 encoder of wide text, the one the library's conversions call:
// the serializer's collected document, the TextConv routines (on Windows
// WideToMultiByte hands its text to the system's conversion, which makes the
// same bytes) and the OS layer's file names. Header-only and inline: the
// collected document's loop must not pay a call per unit, and the OS layer,
// a library below the writer's, builds the same code without linking to it.
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace NOrvaneUtil {
namespace NUtf8 {

constexpr char32_t kReplacement = 0xFFFD;
// The UTF-8 form of U+FFFD.
constexpr std::string_view kReplacementBytes{"\xEF\xBF\xBD", 3};

using VUnit = std::make_unsigned_t<wchar_t>;

constexpr bool IsHighSurrogate(char32_t u) noexcept { return u >= 0xD800 && u <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t u) noexcept { return u >= 0xDC00 && u <= 0xDFFF; }
constexpr char32_t JoinSurrogates(char32_t high, char32_t low) noexcept
{
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// Writes the bytes of `code` (at most four) at pOut and returns their end.
// Whether a code point is a character is the caller's rule: a surrogate is
// written as its three bytes, for the callers that keep it.
inline char* EncodeCodePoint(char32_t code, char* pOut) noexcept
{
    if (code < 0x80) {
        *pOut++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *pOut++ = static_cast<char>(0xC0 | (code >> 6));
        *pOut++ = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *pOut++ = static_cast<char>(0xE0 | (code >> 12));
        *pOut++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *pOut++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *pOut++ = static_cast<char>(0xF0 | (code >> 18));
        *pOut++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        *pOut++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *pOut++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return pOut;
}

// Most bytes EncodeUnits writes per unit: four for a code point beyond the
// BMP in one unit, or for a low surrogate that completes a held-back half.
constexpr std::size_t kMaxBytesPerUnit = 4;

// Encodes the units [p, pEnd) at pOut, which has room for kMaxBytesPerUnit
// bytes a unit and, when a half is held back on entry, kReplacementBytes more;
// returns the end of the bytes. A surrogate pair becomes one 4-byte sequence,
// also when its halves are two 32-bit units; an unpaired half and a value
// above U+10FFFF become U+FFFD. The text may be cut anywhere, between the
// halves of a pair too: `high` holds a high surrogate that ended the text
// before (0: none) and, on return, one that ends this text, whose partner
// can only be the next unit. With crLf each LF becomes CR LF.
inline char* EncodeUnits(const wchar_t* p, const wchar_t* pEnd, char* pOut, char32_t& high, bool crLf) noexcept
{
    if (high != 0 && p != pEnd) {
        const char32_t u = static_cast<VUnit>(*p);
        if (IsLowSurrogate(u)) {
            pOut = EncodeCodePoint(JoinSurrogates(high, u), pOut);
            ++p;
        } else {
            pOut = EncodeCodePoint(kReplacement, pOut);
        }
        high = 0;
    }
    for (; p != pEnd; ++p) {
        const char32_t u = static_cast<VUnit>(*p);
        if (u < 0x80) {
            if (u == '\n' && crLf) *pOut++ = '\r';
            *pOut++ = static_cast<char>(u);
        } else if (IsHighSurrogate(u)) {
            if (p + 1 == pEnd) {
                high = u;
                break;
            }
            const char32_t low = static_cast<VUnit>(p[1]);
            if (IsLowSurrogate(low)) {
                pOut = EncodeCodePoint(JoinSurrogates(u, low), pOut);
                ++p;
            } else {
                pOut = EncodeCodePoint(kReplacement, pOut);
            }
        } else if (IsLowSurrogate(u) || u > 0x10FFFF) {
            pOut = EncodeCodePoint(kReplacement, pOut);
        } else {
            pOut = EncodeCodePoint(u, pOut);
        }
    }
    return pOut;
}

} // namespace NUtf8
} // namespace NOrvaneUtil
