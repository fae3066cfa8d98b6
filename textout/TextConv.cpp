#include "textout/TextConv.h"

#include "textout/TextConvAssert.h"
#include "textout/Utf8Encode.h"
#include "textout/VCommonBuffers.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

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

// The whole of [p, pEnd) at pOut, which has room for all of it: a high
// surrogate that ends the text has no partner and becomes U+FFFD.
char* EncodeUtf8(const wchar_t* p, const wchar_t* pEnd, char* pOut) noexcept
{
    char32_t high = 0;
    pOut = NUtf8::EncodeUnits(p, pEnd, pOut, high, false);
    return high != 0 ? NUtf8::EncodeCodePoint(NUtf8::kReplacement, pOut) : pOut;
}

// Encodes [p, pEnd) a slice at a time into a buffer on the stack and hands
// each slice's bytes to take(pBytes, nBytes): the exact length, or a string
// of the exact size, in one reading of the units.
template <class TTake>
void EncodeInSlices(const wchar_t* p, const wchar_t* pEnd, TTake take)
{
    constexpr std::size_t kUnitsPerSlice = 256;
    char slice[kUnitsPerSlice * NUtf8::kMaxBytesPerUnit + NUtf8::kReplacementBytes.size()];
    char32_t high = 0;
    while (p != pEnd) {
        const std::size_t nUnits = std::min(static_cast<std::size_t>(pEnd - p), kUnitsPerSlice);
        take(slice, static_cast<std::size_t>(NUtf8::EncodeUnits(p, p + nUnits, slice, high, false) - slice));
        p += nUnits;
    }
    if (high != 0) take(NUtf8::kReplacementBytes.data(), NUtf8::kReplacementBytes.size());
}

std::size_t Utf8Length(const wchar_t* p, const wchar_t* pEnd)
{
    std::size_t n = 0;
    EncodeInSlices(p, pEnd, [&n](const char*, std::size_t nBytes) { n += nBytes; });
    return n;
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
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(pWideStringEnd - pWideString));
    EncodeInSlices(pWideString, pWideStringEnd,
                   [&bytes](const char* pBytes, std::size_t nBytes) { bytes.append(pBytes, nBytes); });
    return bytes;
}

std::wstring Utf8ToWide(std::string_view bytes)
{
    std::wstring text;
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
            c = NUtf8::kReplacement;
        }
        for (; nMore > 0; --nMore) {
            if (p == pEnd || (*p & 0xC0u) != 0x80u) {
                c = NUtf8::kReplacement;
                break;
            }
            c = (c << 6) | (*p++ & 0x3Fu);
        }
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
