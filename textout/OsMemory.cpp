#include "textout/OsMemory.h"

#include <cstdint>

#if defined(__linux__)
#  include <sys/mman.h>
#endif

namespace NOrvaneUtil {
namespace NOsMemory {

void AdviseLargePages(void* pStart, std::size_t nBytes) noexcept
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only whole large pages inside the block: the advice covers whole pages,
    // and the block's edges may belong to other allocations.
    constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
    const std::uintptr_t start = (reinterpret_cast<std::uintptr_t>(pStart) + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(pStart) + nBytes) & ~(kLargePage - 1);
    if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#else
    (void)pStart;
    (void)nBytes;
#endif
}

} // namespace NOsMemory
} // namespace NOrvaneUtil
