/*
 * Converts between wide strings and UTF-8 with wchar_t units of 16 or 32 bits, putting U+FFFD in
 * place of units that form no character. The WideToUtf8 forms compute a worst-case size and go
 * through WideToMultiByte, which takes its output memory from an IBuffers object and leaves the
 * encoding to Encode. ToUtf8 measures first and fills a string of its own, without IBuffers.
 * Utf8ToWide is the way back. Measuring and encoding both read through NextCodePoint, so the sizes
 * they arrive at agree.
 */
#include "textout/TextConv.h"

#include "textout/TextConvAssert.h"
#include "textout/VCommonBuffers.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <type_traits>

#if defined(_WIN32)
#  define WIN32_LEAN_AND_MEAN
#  include <windows.h>
#endif

namespace NOrvaneUtil {
namespace NTextConv {

void AssertionFailed(const char* pExpression, const char* pFile, int line)
{
    // Written and flushed before abort, which need not flush open streams. The function does not
    // return.
    std::fprintf(stderr, "TextConv: assertion failed: %s (%s:%d)\n", pExpression, pFile, line);
    std::fflush(stderr);
    std::abort();
}

namespace {

using VUnit = std::make_unsigned_t<wchar_t>;

// Takes three bytes in UTF-8, EF BF BD, and a single wchar_t unit.
constexpr std::uint32_t kReplacement = 0xFFFD;

inline bool IsHighSurrogate(std::uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
inline bool IsLowSurrogate(std::uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The code point that starts at p (p < pEnd), advancing p past it.
inline std::uint32_t NextCodePoint(const wchar_t*& p, const wchar_t* pEnd)
{
    const std::uint32_t u = static_cast<VUnit>(*p++);
    if (u < 0xD800) {
        return u;
    }
    // A high surrogate counts only together with the low one after it: D83D DE00 gives 0x10000 +
    // (0x3D << 10) + 0x200 = 0x1F600. Without a partner it becomes U+FFFD and the next unit is not
    // consumed, so D83D followed by A gives U+FFFD and A.
    if (IsHighSurrogate(u)) {
        if (p < pEnd) {
            const std::uint32_t low = static_cast<VUnit>(*p);
            if (IsLowSurrogate(low)) {
                ++p;
                return 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
            }
        }
        return kReplacement;
    }
    // The upper limit matters only where wchar_t has 32 bits; a 16-bit unit cannot exceed it.
    if (IsLowSurrogate(u) || u > 0x10FFFF) {
        return kReplacement;
    }
    return u;
}

std::size_t Utf8Length(const wchar_t* p, const wchar_t* pEnd)
{
    std::size_t n = 0;
    while (p < pEnd) {
        const std::uint32_t c = NextCodePoint(p, pEnd);
        n += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    }
    return n;
}

// The caller guarantees room for the whole output.
char* EncodeUtf8(const wchar_t* p, const wchar_t* pEnd, char* pOut)
{
    while (p < pEnd) {
        // Shortcut for ASCII. The comparison is unsigned because wchar_t is signed on some
        // platforms, where a negative unit would pass as ASCII.
        if (static_cast<VUnit>(*p) < 0x80) {
            *pOut++ = static_cast<char>(*p++);
            continue;
        }
        const std::uint32_t c = NextCodePoint(p, pEnd);
        // The lead byte holds the top bits and each further byte six more. U+20AC takes the
        // three-byte branch: E0 | 2, 80 | 02 and 80 | 2C give E2 82 AC.
        if (c < 0x800) {
            *pOut++ = static_cast<char>(0xC0 | (c >> 6));
            *pOut++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *pOut++ = static_cast<char>(0xE0 | (c >> 12));
            *pOut++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *pOut++ = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            *pOut++ = static_cast<char>(0xF0 | (c >> 18));
            *pOut++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *pOut++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *pOut++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return pOut;
}

// Converts into a buffer known to hold the whole output; returns the end, or
// null when the system's conversion fails.
char* Encode(const wchar_t* p, const wchar_t* pEnd, char* pOut, std::size_t nChars)
{
#if defined(_WIN32)
    // The system's conversion makes the same bytes (U+FFFD for unpaired
    // surrogates, without WC_ERR_INVALID_CHARS); it counts in int.
    const std::size_t nWords = static_cast<std::size_t>(pEnd - p);
    // A UTF-16 unit needs at most three bytes, so up to this length both the input count and the
    // output size fit in int. Longer input goes to the portable encoder below.
    if (nWords <= INT_MAX / 3) {
        const int capacity = nChars < static_cast<std::size_t>(INT_MAX) ? static_cast<int>(nChars) : INT_MAX;
        const int written =
            WideCharToMultiByte(CP_UTF8, 0, p, static_cast<int>(nWords), pOut, capacity, nullptr, nullptr);
        return written > 0 ? pOut + written : nullptr;
    }
#else
    (void)nChars;
#endif
    return EncodeUtf8(p, pEnd, pOut);
}

} // namespace

// Returns the number of bytes and sets pOut to their start; no terminating zero is added. A result
// of 0 with a null pOut covers empty input, another code page, too little room, no buffer and a
// failed conversion alike. Text that does not fit is refused as a whole, never cut.
std::size_t WideToMultiByte(IBuffers& buffers, std::uint32_t codePage, const wchar_t* pWideString,
                            std::size_t nWords, char*& pOut, std::size_t nChars)
{
    TEXTCONV_ASSERT(pWideString);
    pOut = nullptr;
    if (codePage != CodePageUtf8 || nWords == 0) {
        return 0;
    }
    const wchar_t* pEnd = pWideString + nWords;
    // Only a buffer below the worst case needs the exact length first.
    if (nChars / MaxUtf8BytesPerUnit < nWords && Utf8Length(pWideString, pEnd) > nChars) {
        return 0;
    }
    char* pBuffer = buffers.GetCharBuffer(nChars);
    if (pBuffer == nullptr) {
        return 0;
    }
    char* pWritten = Encode(pWideString, pEnd, pBuffer, nChars);
    if (pWritten == nullptr) {
        return 0;
    }
    TEXTCONV_ASSERT(pWritten >= pBuffer && static_cast<std::size_t>(pWritten - pBuffer) <= nChars);
    pOut = pBuffer;
    return static_cast<std::size_t>(pWritten - pBuffer);
}

std::size_t WideToMultiByte(std::uint32_t codePage, const wchar_t* pWideString, std::size_t nWords,
                            char*& pOut, std::size_t nChars)
{
    return WideToMultiByte(NBuffers::GetCommonBuffers(), codePage, pWideString, nWords, pOut, nChars);
}

std::size_t WideToUtf8(IBuffers& buffers, const wchar_t* pWideString, const wchar_t* pWideStringEnd,
                       char*& pUtf8Start, char*& pUtf8End)
{
    TEXTCONV_ASSERT(pWideString <= pWideStringEnd);
    const std::size_t nWords = static_cast<std::size_t>(pWideStringEnd - pWideString);
    // Keeps the worst-case size below from wrapping around to a small number, which would ask for
    // too small a buffer.
    if (nWords > SIZE_MAX / MaxUtf8BytesPerUnit) {
        throw std::bad_alloc();
    }
    pUtf8End = nullptr;
    // The size passed is exactly the worst case, so WideToMultiByte skips its measuring pass. When
    // it returns 0, both output pointers are null.
    const std::size_t nBytes =
        WideToMultiByte(buffers, CodePageUtf8, pWideString, nWords, pUtf8Start, nWords * MaxUtf8BytesPerUnit);
    if (nBytes != 0) {
        pUtf8End = pUtf8Start + nBytes;
    }
    return nBytes;
}

std::size_t WideToUtf8(const wchar_t* pWideString, const wchar_t* pWideStringEnd, char*& pUtf8Start,
                       char*& pUtf8End)
{
    return WideToUtf8(NBuffers::GetCommonBuffers(), pWideString, pWideStringEnd, pUtf8Start, pUtf8End);
}

std::string ToUtf8(const wchar_t* pWideString, const wchar_t* pWideStringEnd)
{
    TEXTCONV_ASSERT(pWideString <= pWideStringEnd);
    // EncodeUtf8 checks no bounds, so the string must have its full length before it is filled.
    std::string bytes(Utf8Length(pWideString, pWideStringEnd), '\0');
    EncodeUtf8(pWideString, pWideStringEnd, &bytes[0]);
    return bytes;
}

std::wstring Utf8ToWide(std::string_view bytes)
{
    std::wstring text;
    // Enough for any input, as no sequence gives more units than it has bytes: four bytes become
    // at most two units.
    text.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const pEnd = p + bytes.size();
    while (p < pEnd) {
        const unsigned char lead = *p++;
        std::uint32_t c = lead;
        int nMore = 0;
        if (lead >= 0xF0 && lead < 0xF8) {
            c = lead & 0x07u;
            nMore = 3;
        } else if (lead >= 0xE0) {
            c = lead & 0x0Fu;
            nMore = 2;
        } else if (lead >= 0xC0) {
            c = lead & 0x1Fu;
            nMore = 1;
        } else if (lead >= 0x80) {
            c = kReplacement;
        }
        for (; nMore > 0; --nMore) {
            // The byte that breaks a sequence is not consumed but read again as the start of the
            // next character: E2 82 41 gives U+FFFD and then A. Input that ends inside a sequence
            // gives U+FFFD too.
            if (p == pEnd || (*p & 0xC0u) != 0x80u) {
                c = kReplacement;
                break;
            }
            c = (c << 6) | (*p++ & 0x3Fu);
        }
        // A 16-bit wchar_t needs a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose upper
        // bits give D83D and lower ten DE00. A 32-bit one takes the value whole.
        if (c >= 0x10000 && sizeof(wchar_t) < 4) {
            text.push_back(static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10)));
            text.push_back(static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            text.push_back(static_cast<wchar_t>(c));
        }
    }
    return text;
}

} // namespace NTextConv
} // namespace NOrvaneUtil
