#include "OsSignals.h"

#if !defined(_WIN32)
#  include <signal.h>
#  include <unistd.h>
#endif

#include "os/OsFileSystem.h"

namespace NTools {
namespace NOs {

#if !defined(_WIN32)
namespace {

const int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2};

VOnEndingSignal gpAlso = nullptr;

extern "C" void OnEndingSignal(int signal)
{
    // Only async-signal-safe calls here: unlink (and the caller's own, such
    // as the converter's kill and waitpid of its workers, which remove their
    // temporary files themselves), then the signal again with its default
    // action, delivered on return.
    NRoMDX30Writer::NOs::RemoveTemporaryFilesNow();
    if (gpAlso) gpAlso(signal);
    // The default action comes back only now, while the signal waits in the
    // mask: with SA_RESETHAND it came back before the handler ran, and a
    // second one arriving in between (Ctrl-C to the group, then the parent's
    // own to its workers) ended the process before it could remove anything.
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    ::sigaction(signal, &byDefault, nullptr);
    ::raise(signal);
}

} // namespace
#endif

void RemoveTemporaryFilesOnSignals(VOnEndingSignal pAlso)
{
#if !defined(_WIN32)
    gpAlso = pAlso;
    struct sigaction action {};
    action.sa_handler = OnEndingSignal;
    action.sa_flags = 0;
    // One handler at a time: a second ending signal waits for the first to be handled.
    sigemptyset(&action.sa_mask);
    for (const int signal : kEndingSignals) sigaddset(&action.sa_mask, signal);
    for (const int signal : kEndingSignals) {
        struct sigaction previous {};
        // A signal the caller chose to ignore stays ignored (nohup, a shell's background job).
        if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
        ::sigaction(signal, &action, nullptr);
    }
#else
    (void)pAlso;
#endif
}

} // namespace NOs
} // namespace NTools
