#pragma once
// The converter's only platform calls: whether a stream is a terminal,
// standard output as raw bytes, and the signals that end a run.
#include <cstdio>

namespace NMdx40To30 {
namespace NOs {

bool IsTerminal(std::FILE* pStream);

// Stops the C runtime from turning LF into CR LF on the way out, so a
// document copied to standard output keeps its bytes (Windows; a no-op elsewhere).
void SetBinaryMode(std::FILE* pStream);

// Whether "/dev/fd/N" names a descriptor of this process for the library's
// file layer (POSIX), so standard output can be written without a copy.
bool HasDescriptorPaths();

// SIGINT, SIGTERM, SIGHUP and SIGPIPE first remove the temporary files being
// written, then end the process as they would have (POSIX; nothing elsewhere).
void RemoveTemporaryFilesOnSignals();

} // namespace NOs
} // namespace NMdx40To30
