#include "textout/OsMemory.h"

#include <cstdlib>

#if defined(__linux__)
#  include <sys/mman.h>
#endif

namespace NOrvaneUtil {
namespace NOsMemory {

#if defined(__linux__) && defined(MAP_POPULATE)

void* AllocatePiece(std::size_t nBytes, bool filledWhole) noexcept
{
    const int flags = MAP_PRIVATE | MAP_ANONYMOUS | (filledWhole ? MAP_POPULATE : 0);
    void* pBlock = ::mmap(nullptr, nBytes, PROT_READ | PROT_WRITE, flags, -1, 0);
    return pBlock == MAP_FAILED ? nullptr : pBlock;
}

void FreePiece(void* pBlock, std::size_t nBytes) noexcept
{
    if (pBlock) ::munmap(pBlock, nBytes);
}

#else

void* AllocatePiece(std::size_t nBytes, bool /*filledWhole*/) noexcept { return std::malloc(nBytes); }

void FreePiece(void* pBlock, std::size_t /*nBytes*/) noexcept { std::free(pBlock); }

#endif

} // namespace NOsMemory
} // namespace NOrvaneUtil
