#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace NOrvaneUtil {
class IBuffers;

namespace NTextConv {

constexpr std::uint32_t CodePageUtf8 = 65001;

// Most UTF-8 bytes one wide unit can give: a 32-bit unit may hold any code
// point; a 16-bit unit gives at most 3 (a surrogate pair gives 4 for two units).
constexpr std::size_t MaxUtf8BytesPerUnit = sizeof(wchar_t) >= 4 ? 4 : 3;

// Converts nWords wide units at pWideString (not null) into the code page,
// into a byte buffer of nChars bytes taken from `buffers` (the process-wide
// buffers when not given). Stores the buffer start in pOut and returns the byte
// count; returns 0 with pOut null when nothing was written: empty input, a code
// page other than UTF-8, or output that would not fit into nChars bytes.
// Unpaired surrogate halves and values above U+10FFFF become U+FFFD; a surrogate
// pair becomes one 4-byte sequence, also when held in two 32-bit units.
// Throws std::bad_alloc when the buffer cannot be enlarged.
std::size_t WideToMultiByte(std::uint32_t codePage, const wchar_t* pWideString, std::size_t nWords,
                            char*& pOut, std::size_t nChars);
std::size_t WideToMultiByte(IBuffers& buffers, std::uint32_t codePage, const wchar_t* pWideString,
                            std::size_t nWords, char*& pOut, std::size_t nChars);

// Converts [pWideString, pWideStringEnd) into UTF-8 in the byte buffer, sized
// for the worst case. On success stores the start and end of the bytes and
// returns their count; returns 0 (both pointers null) for an empty range.
std::size_t WideToUtf8(const wchar_t* pWideString, const wchar_t* pWideStringEnd,
                       char*& pUtf8Start, char*& pUtf8End);
std::size_t WideToUtf8(IBuffers& buffers, const wchar_t* pWideString, const wchar_t* pWideStringEnd,
                       char*& pUtf8Start, char*& pUtf8End);

// The same conversion into a string of its own, for short texts (paths,
// messages) that must not disturb the shared byte buffer.
std::string ToUtf8(const wchar_t* pWideString, const wchar_t* pWideStringEnd);

// The reverse, for text this library encoded itself (well-formed UTF-8): a
// code point beyond the BMP becomes one unit where wchar_t has 32 bits and a
// surrogate pair where it has 16. A malformed sequence gives U+FFFD.
std::wstring Utf8ToWide(std::string_view bytes);

} // namespace NTextConv
} // namespace NOrvaneUtil
