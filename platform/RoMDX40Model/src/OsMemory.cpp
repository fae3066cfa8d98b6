#include "OsMemory.h"

#include <cstdint>

#if defined(__linux__)
#  include <sys/mman.h>
#endif

namespace NMDX40 {
namespace NOsMemory {

namespace {

#if defined(__linux__)
// Gives the advice for the whole pages inside the block: its edges may share
// a page with other allocations.
void AdviseWholePages(void* pStart, std::size_t nBytes, int advice)
{
    constexpr std::uintptr_t kPage = 4096;
    const std::uintptr_t start = (reinterpret_cast<std::uintptr_t>(pStart) + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(pStart) + nBytes) & ~(kPage - 1);
    if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, advice);
}
#endif

} // namespace

void Populate(void* pStart, std::size_t nBytes) noexcept
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    AdviseWholePages(pStart, nBytes, MADV_POPULATE_WRITE);
#else
    (void)pStart;
    (void)nBytes;
#endif
}

void Discard(void* pStart, std::size_t nBytes) noexcept
{
#if defined(__linux__)
    AdviseWholePages(pStart, nBytes, MADV_DONTNEED);
#else
    (void)pStart;
    (void)nBytes;
#endif
}

} // namespace NOsMemory
} // namespace NMDX40
