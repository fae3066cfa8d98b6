/*
 * Keeps the storage behind the inline appends, which call in here only when the room left is too
 * small.
 */
#include "textout/VWideText.h"

#include <cstdint>
#include <cstdlib>
#include <new>

namespace NOrvaneUtil {
namespace NXml {

namespace {

constexpr std::size_t kMinimumCapacity = 4096;

} // namespace

VWideText::~VWideText() { std::free(mpStart); }

void VWideText::Grow(std::size_t nUnits)
{
    const std::size_t nSize = size();
    const std::size_t nMax = SIZE_MAX / sizeof(wchar_t);
    // Comparing against the difference avoids an overflow in nSize + nUnits.
    if (nUnits > nMax - nSize) throw std::bad_alloc();
    const std::size_t nNeeded = nSize + nUnits;
    const std::size_t nCapacity = capacity();
    std::size_t nNew = nCapacity > nMax / 2 ? nMax : nCapacity * 2;
    if (nNew < kMinimumCapacity) nNew = kMinimumCapacity;
    // With 4096 units full, appending 5000 needs 9096, more than the doubled 8192.
    if (nNew < nNeeded) nNew = nNeeded;
    void* pNew = std::realloc(mpStart, nNew * sizeof(wchar_t));
    if (pNew == nullptr) throw std::bad_alloc();
    // Assigned only after the null check, since a failed realloc leaves the old block allocated.
    mpStart = static_cast<wchar_t*>(pNew);
    mpEnd = mpStart + nSize;
    mpCapacityEnd = mpStart + nNew;
}

} // namespace NXml
} // namespace NOrvaneUtil
