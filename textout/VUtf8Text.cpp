#include "textout/VUtf8Text.h"

#include "textout/OsMemory.h"

#include <cstdint>
#include <cstdlib>
#include <new>

namespace NOrvaneUtil {
namespace NXml {

namespace {

constexpr std::size_t kMinimumCapacity = 64u << 10;
// From this size on the storage has pages of its own (not shared with other
// allocations), and large pages pay.
constexpr std::size_t kLargePagesFrom = 8u << 20;
constexpr std::uint32_t kReplacement = 0xFFFD;

inline bool IsHighSurrogate(std::uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
inline bool IsLowSurrogate(std::uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

inline char* Encode(std::uint32_t c, char* pOut) noexcept
{
    if (c < 0x80) {
        *pOut++ = static_cast<char>(c);
    } else if (c < 0x800) {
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
    return pOut;
}

} // namespace

VUtf8Text::~VUtf8Text() { std::free(mpStart); }

void VUtf8Text::Release(std::size_t nKeepBytes) noexcept
{
    clear();
    if (capacity() <= nKeepBytes) return;
    std::free(mpStart);
    mpStart = mpEnd = mpCapacityEnd = nullptr;
}

void VUtf8Text::Reserve(std::size_t nUnits)
{
    if (nUnits > (SIZE_MAX - kReplacementBytes.size()) / kMaxBytesPerUnit) throw std::bad_alloc();
    Grow(nUnits * kMaxBytesPerUnit + kReplacementBytes.size());
}

void VUtf8Text::Grow(std::size_t nBytes)
{
    const std::size_t nSize = size();
    if (nBytes <= static_cast<std::size_t>(mpCapacityEnd - mpEnd)) return;
    if (nBytes > SIZE_MAX - nSize) throw std::bad_alloc();
    const std::size_t nNeeded = nSize + nBytes;
    const std::size_t nCapacity = capacity();
    constexpr std::size_t kMaxBytes = PTRDIFF_MAX;
    if (nNeeded > kMaxBytes) throw std::bad_alloc();
    std::size_t nNew = nCapacity > kMaxBytes / 2 ? kMaxBytes : nCapacity * 2;
    if (nNew < kMinimumCapacity) nNew = kMinimumCapacity;
    if (nNew < nNeeded) nNew = nNeeded;
    void* pNew = std::realloc(mpStart, nNew);
    if (pNew == nullptr) throw std::bad_alloc();
    mpStart = static_cast<char*>(pNew);
    mpEnd = mpStart + nSize;
    mpCapacityEnd = mpStart + nNew;
    if (nNew >= kLargePagesFrom) NOsMemory::AdviseLargePages(mpStart, nNew);
}

void VUtf8Text::ResolvePending() noexcept
{
    mpEnd = Encode(kReplacement, mpEnd);
    mPendingHigh = 0;
}

void VUtf8Text::AppendSlow(const wchar_t* p, const wchar_t* pEnd) noexcept
{
    char* pOut = mpEnd;
    std::uint32_t high = mPendingHigh;
    for (; p != pEnd; ++p) {
        const std::uint32_t u = static_cast<VUnit>(*p);
        if (high != 0) {
            const std::uint32_t held = high;
            high = 0;
            if (IsLowSurrogate(u)) {
                pOut = Encode(0x10000 + ((held - 0xD800) << 10) + (u - 0xDC00), pOut);
                continue;
            }
            pOut = Encode(kReplacement, pOut);
        }
        if (u < 0x80) {
            if (u == '\n' && mCrLf) *pOut++ = '\r';
            *pOut++ = static_cast<char>(u);
        } else if (IsHighSurrogate(u)) {
            high = u;
        } else if (IsLowSurrogate(u) || u > 0x10FFFF) {
            pOut = Encode(kReplacement, pOut);
        } else {
            pOut = Encode(u, pOut);
        }
    }
    mpEnd = pOut;
    mPendingHigh = high;
}

bool VUtf8Text::AsciiForm(std::wstring_view text, std::string& bytes) const
{
    bytes.clear();
    for (const wchar_t c : text) {
        const VUnit u = static_cast<VUnit>(c);
        if (u >= 0x80) return false;
        if (u == L'\n' && mCrLf) bytes.push_back('\r');
        bytes.push_back(static_cast<char>(u));
    }
    return true;
}

std::string VUtf8Text::Utf8() const
{
    std::string text(bytes());
    if (mPendingHigh != 0) text.append(kReplacementBytes);
    return text;
}

} // namespace NXml
} // namespace NOrvaneUtil
