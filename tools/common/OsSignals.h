#pragma once
// The signals that end a tool's run: the temporary files it is writing go
// first.

namespace NTools {
namespace NOs {

// Called from the signal handler, after the temporary files went: only
// async-signal-safe calls (the converter stops its workers here).
using VOnEndingSignal = void (*)(int signal) noexcept;

// SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT, SIGALRM, SIGUSR1 and SIGUSR2
// first remove the temporary files being written, then call pAlso, then end
// the process as they would have (POSIX; nothing elsewhere).
void RemoveTemporaryFilesOnSignals(VOnEndingSignal pAlso = nullptr);

} // namespace NOs
} // namespace NTools
