#pragma once
// Work spread over worker processes: each is a copy of this process (fork)
// that takes task numbers from the parent, one at a time, and sends each
// task's result back as bytes. Windows has no fork; there the tasks run on
// threads of this process.
#include <cstddef>
#include <functional>
#include <string>

namespace NRoMDX30Writer {
namespace NOs {
class VOutputFile;
} // namespace NOs
} // namespace NRoMDX30Writer

namespace NMdx40To30 {
namespace NOs {

// The processors this process may run on (at least 1).
unsigned int ProcessorCount();

// How a task ended.
struct VTaskEnd {
    bool done = false;    // the task ran to its end; `result` holds what it gave
    std::string result;
    std::string failure;  // otherwise: why its worker went ("ended by signal 11 (Segmentation fault)")
    // Memory ran out for it (no fault of the task's): its worker's, past what
    // the task could say itself; or the result could not be sent or taken.
    bool outOfMemory = false;
};

// Runs `task(i)` for every i below nTasks, on up to nWorkers worker processes
// (tasks handed out in order, a few ahead to each worker), and calls
// `finished(i, end)` in this process as each task ends, in the order they
// end. A worker that dies takes only its current task with it, and another
// is started in its place while tasks remain; should none start at all
// (fork failing), the tasks run in this process. A task that throws
// std::bad_alloc in a worker, a result the worker cannot send and one this
// process cannot hold end the task with outOfMemory.
// With one worker, or one task, everything runs in this process.
// `task` runs in the workers: it must not print, and what it changes stays
// there. Everything buffered for standard output and error is flushed first.
// While it lives, in a worker process: the temporary file `file` is writing
// is named to the parent, which removes it should the worker die before this
// ends (killed, or crashed: its own signal handling cannot run then).
// Elsewhere nothing: a process's own handlers remove its files.
class VNotedTemporaryFile {
public:
    explicit VNotedTemporaryFile(const NRoMDX30Writer::NOs::VOutputFile& file) noexcept;
    ~VNotedTemporaryFile();
    VNotedTemporaryFile(const VNotedTemporaryFile&) = delete;
    VNotedTemporaryFile& operator=(const VNotedTemporaryFile&) = delete;

private:
    bool mNoted = false;
};

// In a worker process: names (made) or forgets the temporary file someone
// else made for it, the library's Write where the output directory is still
// to be made. Nothing elsewhere. Fits WatchTemporaryFiles.
void NoteTemporaryFile(const char* pPath, bool made) noexcept;

// For a signal handler that ends the process: sends `signal` to every worker
// process RunTasks has running and waits until each has gone, so that their
// own handling of it (their temporary files removed) is over before this
// process ends. Async-signal-safe; nothing on Windows.
void StopWorkersNow(int signal) noexcept;

void RunTasks(std::size_t nTasks, unsigned int nWorkers, const std::function<std::string(std::size_t)>& task,
              const std::function<void(std::size_t, VTaskEnd&)>& finished);

// The same on up to nThreads threads of this process (what RunTasks does on
// Windows): `task` runs on them and must keep its state per thread;
// `finished` runs on the calling thread, one task at a time, as tasks end.
void RunTasksOnThreads(std::size_t nTasks, unsigned int nThreads, const std::function<std::string(std::size_t)>& task,
                       const std::function<void(std::size_t, VTaskEnd&)>& finished);

} // namespace NOs
} // namespace NMdx40To30
