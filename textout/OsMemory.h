#pragma once
// The small operating-system layer of the text output: the memory behind the
// pieces of a collected document.
#include <cstddef>

namespace NOrvaneUtil {
namespace NOsMemory {

// A block of nBytes for a piece of a document; null when there is no memory.
// Untouched pages of a block cost no memory, unless filledWhole: then, where
// the system offers it, all its pages are made at once in one call instead of
// one page fault each when they are first written (for a piece that a large
// document is sure to fill).
void* AllocatePiece(std::size_t nBytes, bool filledWhole) noexcept;
// Gives back a block from AllocatePiece of the same size.
void FreePiece(void* pBlock, std::size_t nBytes) noexcept;

} // namespace NOsMemory
} // namespace NOrvaneUtil
