#pragma once
// The tools' console calls: whether a stream is a terminal, and the standard
// streams as raw bytes.
#include <cstdio>
#include <string>

namespace NTools {
namespace NOs {

bool IsTerminal(std::FILE* pStream);

// Whether the stream is a terminal that shows colour escapes: a POSIX
// terminal; never a Windows console, which shows them as text unless a
// program turns that on.
bool TerminalShowsColour(std::FILE* pStream);

// Stops the C runtime from turning LF into CR LF on the way out, so a
// document copied to standard output keeps its bytes (Windows; a no-op elsewhere).
void SetBinaryMode(std::FILE* pStream);

// All of standard input, as raw bytes, appended to `content`; false when
// reading failed, with the system's reason in `reason`.
bool ReadStandardInput(std::string& content, std::string& reason);

} // namespace NOs
} // namespace NTools
