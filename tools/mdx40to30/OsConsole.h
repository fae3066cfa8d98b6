#pragma once
// The converter's only platform calls: whether a stream is a terminal, and
// standard output as raw bytes.
#include <cstdio>

namespace NMdx40To30 {
namespace NOs {

bool IsTerminal(std::FILE* pStream);

// Stops the C runtime from turning LF into CR LF on the way out, so a
// document copied to standard output keeps its bytes (Windows; a no-op elsewhere).
void SetBinaryMode(std::FILE* pStream);

} // namespace NOs
} // namespace NMdx40To30
