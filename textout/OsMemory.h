#pragma once
// The small operating-system layer of the text output: the memory behind the
// pieces of a collected document.
#include <cstddef>

namespace NOrvaneUtil {
namespace NOsMemory {

// A block of nBytes for a piece of a document; null when there is no memory.
// With largePages, and where the system offers them on request, the block is
// placed and advised so that large pages back it: a large document then costs
// one page fault per 2 MiB instead of one per 4 KiB when it is first written.
// Untouched pages of a block cost no memory.
void* AllocatePiece(std::size_t nBytes, bool largePages) noexcept;
// Gives back a block from AllocatePiece of the same size.
void FreePiece(void* pBlock, std::size_t nBytes) noexcept;

} // namespace NOsMemory
} // namespace NOrvaneUtil
