#include "textout/OsMemory.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#  include <sys/mman.h>
#endif

namespace NOrvaneUtil {
namespace NOsMemory {

#if defined(__linux__) && defined(MADV_HUGEPAGE)

namespace {
constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
}

void* AllocatePiece(std::size_t nBytes, bool largePages) noexcept
{
    if (!largePages) {
        void* pBlock = ::mmap(nullptr, nBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        return pBlock == MAP_FAILED ? nullptr : pBlock;
    }
    // A large page is used only where a whole aligned one fits: ask for one
    // more, and give back what lies before and after the aligned block.
    const std::size_t nMapped = nBytes + kLargePage;
    void* pMapped = ::mmap(nullptr, nMapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pMapped == MAP_FAILED) return nullptr;
    const std::uintptr_t mapped = reinterpret_cast<std::uintptr_t>(pMapped);
    const std::uintptr_t start = (mapped + kLargePage - 1) & ~(kLargePage - 1);
    if (start > mapped) ::munmap(pMapped, start - mapped);
    const std::uintptr_t end = start + nBytes;
    if (mapped + nMapped > end) ::munmap(reinterpret_cast<void*>(end), mapped + nMapped - end);
    ::madvise(reinterpret_cast<void*>(start), nBytes, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(start);
}

void FreePiece(void* pBlock, std::size_t nBytes) noexcept
{
    if (pBlock) ::munmap(pBlock, nBytes);
}

#else

void* AllocatePiece(std::size_t nBytes, bool /*largePages*/) noexcept { return std::malloc(nBytes); }

void FreePiece(void* pBlock, std::size_t /*nBytes*/) noexcept { std::free(pBlock); }

#endif

} // namespace NOsMemory
} // namespace NOrvaneUtil
