#pragma once
// The model library's calls into the system's memory management.
#include <cstddef>

namespace NMDX40 {
namespace NOsMemory {

// Asks the system to back fresh memory that is about to be written in full
// with pages now, in one call, instead of one page fault per page as it is
// first touched. Whole pages inside the block only; nothing where the system
// cannot (the memory is then backed as it is touched, as always).
void Populate(void* pStart, std::size_t nBytes) noexcept;

// Gives the pages of a block that is no longer used back to the system; the
// block stays allocated and reads as zeros if touched again. Whole pages
// inside the block only; nothing where the system cannot.
void Discard(void* pStart, std::size_t nBytes) noexcept;

} // namespace NOsMemory
} // namespace NMDX40
