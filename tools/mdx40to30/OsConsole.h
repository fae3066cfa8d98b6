#pragma once
// The converter's console calls: whether a stream is a terminal, the
// standard streams as raw bytes, and the signals that end a run.
#include <cstdio>
#include <string>

namespace NMdx40To30 {
namespace NOs {

bool IsTerminal(std::FILE* pStream);

// Stops the C runtime from turning LF into CR LF on the way out, so a
// document copied to standard output keeps its bytes (Windows; a no-op elsewhere).
void SetBinaryMode(std::FILE* pStream);

// All of standard input, as raw bytes, appended to `content`; false when reading failed.
bool ReadStandardInput(std::string& content);

// SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT, SIGALRM, SIGUSR1 and SIGUSR2
// first remove the temporary files being written, then end the process as
// they would have (POSIX; nothing elsewhere).
void RemoveTemporaryFilesOnSignals();

} // namespace NOs
} // namespace NMdx40To30
