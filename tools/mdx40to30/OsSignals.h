#pragma once
// The signals that end a converter run: the temporary files it is writing go
// first.

namespace NMdx40To30 {
namespace NOs {

// SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT, SIGALRM, SIGUSR1 and SIGUSR2
// first remove the temporary files being written, then end the process as
// they would have (POSIX; nothing elsewhere).
void RemoveTemporaryFilesOnSignals();

} // namespace NOs
} // namespace NMdx40To30
