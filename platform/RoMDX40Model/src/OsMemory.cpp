#include "OsMemory.h"

#include <cstdint>

#if defined(__linux__)
#  include <sys/mman.h>
#endif

namespace NMDX40 {
namespace NOsMemory {

namespace {

#if defined(__linux__)
// The whole pages inside the block, or false when there are none.
bool WholePages(void* pStart, std::size_t nBytes, void*& pFirst, std::size_t& nLength)
{
    // The block's edges may share a page with other allocations.
    constexpr std::uintptr_t kPage = 4096;
    const std::uintptr_t start = (reinterpret_cast<std::uintptr_t>(pStart) + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(pStart) + nBytes) & ~(kPage - 1);
    if (end <= start) return false;
    pFirst = reinterpret_cast<void*>(start);
    nLength = end - start;
    return true;
}
#endif

} // namespace

void Populate(void* pStart, std::size_t nBytes) noexcept
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    void* pFirst = nullptr;
    std::size_t nLength = 0;
    if (WholePages(pStart, nBytes, pFirst, nLength)) ::madvise(pFirst, nLength, MADV_POPULATE_WRITE);
#else
    (void)pStart;
    (void)nBytes;
#endif
}

void Discard(void* pStart, std::size_t nBytes) noexcept
{
#if defined(__linux__)
    void* pFirst = nullptr;
    std::size_t nLength = 0;
    if (WholePages(pStart, nBytes, pFirst, nLength)) ::madvise(pFirst, nLength, MADV_DONTNEED);
#else
    (void)pStart;
    (void)nBytes;
#endif
}

} // namespace NOsMemory
} // namespace NMDX40
