#pragma once
// The small operating-system layer of the text output: how the memory of a
// large collected document is backed.
#include <cstddef>

namespace NOrvaneUtil {
namespace NOsMemory {

// Asks for large pages behind [pStart, pStart + nBytes), where the system
// offers them on request: a large document then costs one page fault per
// 2 MiB instead of one per 4 KiB when it is first written. Only a hint.
void AdviseLargePages(void* pStart, std::size_t nBytes) noexcept;

} // namespace NOsMemory
} // namespace NOrvaneUtil
