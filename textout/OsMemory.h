#pragma once
// The small operating-system layer of the text output: the memory behind the
// pieces of a collected document.
#include <cstddef>

namespace NOrvaneUtil {
namespace NOsMemory {

// A block of nBytes for a piece of a document; null when there is no memory.
// Its pages cost no memory until they are made or written.
void* AllocatePiece(std::size_t nBytes) noexcept;
// Makes the pages of [pStart, pStart + nBytes) of a piece in one call where
// the system offers it, instead of one page fault each when they are first
// written. pStart and nBytes are multiples of the page size within the piece.
void MakePages(void* pStart, std::size_t nBytes) noexcept;
// Gives back a block from AllocatePiece of the same size.
void FreePiece(void* pBlock, std::size_t nBytes) noexcept;

} // namespace NOsMemory
} // namespace NOrvaneUtil
