#include "textout/OsMemory.h"

#include <cstdlib>

#if defined(__linux__)
#  include <sys/mman.h>
#endif

namespace NOrvaneUtil {
namespace NOsMemory {

#if defined(__linux__)

void* AllocatePiece(std::size_t nBytes) noexcept
{
    void* pBlock = ::mmap(nullptr, nBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return pBlock == MAP_FAILED ? nullptr : pBlock;
}

void FreePiece(void* pBlock, std::size_t nBytes) noexcept
{
    if (pBlock) ::munmap(pBlock, nBytes);
}

void MakePages(void* pStart, std::size_t nBytes) noexcept
{
#  if defined(MADV_POPULATE_WRITE)
    // A system without it (before Linux 5.14) refuses; the pages then come as they are written.
    ::madvise(pStart, nBytes, MADV_POPULATE_WRITE);
#  else
    (void)pStart;
    (void)nBytes;
#  endif
}

#else

void* AllocatePiece(std::size_t nBytes) noexcept { return std::malloc(nBytes); }

void FreePiece(void* pBlock, std::size_t /*nBytes*/) noexcept { std::free(pBlock); }

void MakePages(void* /*pStart*/, std::size_t /*nBytes*/) noexcept {}

#endif

} // namespace NOsMemory
} // namespace NOrvaneUtil
