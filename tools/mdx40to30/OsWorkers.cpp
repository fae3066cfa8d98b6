#include "OsWorkers.h"

#include "os/OsFileSystem.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <cstdio>
#include <deque>
#include <new>
#include <utility>
#include <thread>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <vector>

#if !defined(_WIN32)
#  include <cerrno>
#  include <csignal>
#  include <cstring>
#  include <poll.h>
#  include <sched.h>
#  include <sys/mman.h>
#  include <sys/socket.h>
#  include <sys/types.h>
#  include <sys/wait.h>
#  include <unistd.h>
#  if defined(__linux__)
#    include <sys/prctl.h>
#  endif
#endif

namespace NMdx40To30 {
namespace NOs {

unsigned int ProcessorCount()
{
#if defined(__linux__)
    // The processors we may run on, not those the machine has: a container or
    // `taskset` gives fewer.
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return static_cast<unsigned int>(CPU_COUNT(&set));
#endif
    const unsigned int n = std::thread::hardware_concurrency();
    return n > 0 ? n : 1;
}

namespace {

void RunHere(std::size_t i, const std::function<std::string(std::size_t)>& task,
             const std::function<void(std::size_t, VTaskEnd&)>& finished)
{
    VTaskEnd end;
    end.result = task(i);
    end.done = true;
    finished(i, end);
}

} // namespace

void RunTasksOnThreads(std::size_t nTasks, unsigned int nThreads, const std::function<std::string(std::size_t)>& task,
                       const std::function<void(std::size_t, VTaskEnd&)>& finished)
{
    if (nThreads > nTasks) nThreads = static_cast<unsigned int>(nTasks);
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::condition_variable ended;
    std::deque<std::pair<std::size_t, VTaskEnd>> ends;
    std::vector<std::thread> threads;
    threads.reserve(nThreads);
    for (unsigned int t = 0; t < nThreads; ++t) {
        threads.emplace_back([&] {
            for (std::size_t i = next++; i < nTasks; i = next++) {
                VTaskEnd end;
                try {
                    end.result = task(i);
                    end.done = true;
                } catch (const std::bad_alloc&) {
                    end.outOfMemory = true;
                    end.failure = "its thread ran out of memory";
                } catch (const std::exception& error) {
                    end.failure = error.what();
                }
                const std::lock_guard<std::mutex> lock(mutex);
                ends.emplace_back(i, std::move(end));
                ended.notify_one();
            }
        });
    }
    // `finished` runs here, one task at a time, as in the other ways.
    for (std::size_t nDone = 0; nDone < nTasks; ++nDone) {
        std::unique_lock<std::mutex> lock(mutex);
        ended.wait(lock, [&] { return !ends.empty(); });
        std::pair<std::size_t, VTaskEnd> end = std::move(ends.front());
        ends.pop_front();
        lock.unlock();
        finished(end.first, end.second);
    }
    for (std::thread& thread : threads) thread.join();
}

namespace {

#if !defined(_WIN32)

// The worker processes running now, for StopWorkersNow: a table a signal
// handler can walk without a lock or allocation, one slot per worker (0 when
// free). A slot is freed before its process is reaped, so a handler never
// signals a process id the system may have given to another process.
std::atomic<std::atomic<pid_t>*> gpWorkerSlots{nullptr};
std::atomic<std::size_t> gnWorkerSlots{0};
static_assert(std::atomic<pid_t>::is_always_lock_free, "the handler reads the table without a lock");

// Sockets rather than pipes: send() with MSG_NOSIGNAL turns a gone peer into
// an error instead of SIGPIPE, in the parent and in the workers alike.
bool SendAll(int fd, const void* pData, std::size_t nSize)
{
    const char* p = static_cast<const char*>(pData);
    while (nSize > 0) {
        const ssize_t n = ::send(fd, p, nSize, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        nSize -= static_cast<std::size_t>(n);
    }
    return true;
}

// False at the end of the stream or on an error.
bool ReceiveAll(int fd, void* pData, std::size_t nSize)
{
    char* p = static_cast<char*>(pData);
    while (nSize > 0) {
        const ssize_t n = ::read(fd, p, nSize);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        nSize -= static_cast<std::size_t>(n);
    }
    return true;
}

// A worker's exit code says why it went without a result: the task threw
// (std::bad_alloc apart), memory ran out, or the result could not be sent
// (with the parent there to read it, the system was short of memory).
constexpr int kExitTaskThrew = 70;
constexpr int kExitOutOfMemory = 71;
constexpr int kExitNotSent = 74;

[[noreturn]] void WorkerLoop(int fd, pid_t parent, const std::function<std::string(std::size_t)>& task)
{
#  if defined(__linux__)
    // A parent that goes without StopWorkersNow (SIGKILL, say) takes its
    // workers with it, through their own handling of SIGTERM.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
#  endif
    if (::getppid() != parent) ::_exit(0);  // gone before the line above
    for (;;) {
        std::uint64_t index = 0;
        if (!ReceiveAll(fd, &index, sizeof index)) ::_exit(0);  // no more tasks
        if (::getppid() != parent) ::_exit(0);  // tasks handed out ahead are not begun for nobody
        std::string result;
        // Never back into the parent's code on the child's side of the fork.
        try {
            result = task(static_cast<std::size_t>(index));
        } catch (const std::bad_alloc&) {
            ::_exit(kExitOutOfMemory);
        } catch (...) {
            ::_exit(kExitTaskThrew);
        }
        const std::uint64_t nSize = result.size();
        if (!SendAll(fd, &nSize, sizeof nSize) || !SendAll(fd, result.data(), result.size())) ::_exit(kExitNotSent);
    }
}

// The temporary file each worker is writing, in memory the workers share with
// the parent: a worker that dies before it is done with its file (SIGKILL, a
// crash) cannot remove it itself, so the parent does. One note per slot of
// the table of running workers.
struct VTemporaryNote {
    std::atomic<std::uint32_t> nLength{0}; // 0: none
    char path[4096];
};
static_assert(std::atomic<std::uint32_t>::is_always_lock_free, "the note is read across processes");

// In a worker: its own note (null elsewhere, or when the notes could not be made).
VTemporaryNote* gpOwnNote = nullptr;

class VTemporaryNotes {
public:
    explicit VTemporaryNotes(std::size_t nCount) : mnBytes(nCount * sizeof(VTemporaryNote))
    {
        void* pMemory = ::mmap(nullptr, mnBytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (pMemory == MAP_FAILED) return;
        mpNotes = static_cast<VTemporaryNote*>(pMemory);
        for (std::size_t i = 0; i < nCount; ++i) new (&mpNotes[i]) VTemporaryNote;
    }
    ~VTemporaryNotes()
    {
        if (mpNotes) ::munmap(mpNotes, mnBytes);
    }
    VTemporaryNotes(const VTemporaryNotes&) = delete;
    VTemporaryNotes& operator=(const VTemporaryNotes&) = delete;

    VTemporaryNote* Of(std::size_t slot) const { return mpNotes ? &mpNotes[slot] : nullptr; }

    // After the worker of `slot` has died: removes the file its note names, if
    // it is still there and named as our temporary files are.
    void RemoveLeftBy(std::size_t slot) const
    {
        VTemporaryNote* pNote = Of(slot);
        if (!pNote) return;
        const std::uint32_t nLength = pNote->nLength.load(std::memory_order_acquire);
        pNote->nLength.store(0);
        if (nLength == 0 || nLength >= sizeof pNote->path) return;
        const std::string path(pNote->path, nLength);
        const std::size_t slash = path.find_last_of('/');
        if (!NRoMDX30Writer::NOs::IsTemporaryFileName(path.substr(slash == std::string::npos ? 0 : slash + 1))) return;
        ::unlink(path.c_str());
    }

private:
    std::size_t mnBytes;
    VTemporaryNote* mpNotes = nullptr;
};

// How the task of a worker that went without its result ended.
VTaskEnd HowItEnded(pid_t pid)
{
    VTaskEnd end;
    int status = 0;
    pid_t waited;
    do waited = ::waitpid(pid, &status, 0);
    while (waited < 0 && errno == EINTR);
    const int code = waited >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    end.outOfMemory = code == kExitOutOfMemory || code == kExitNotSent;
    if (waited < 0) {
        end.failure = "its worker process went away";
    } else if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        const char* pName = ::strsignal(signal);
        end.failure = "its worker process ended by signal " + std::to_string(signal) +
                      (pName ? std::string(" (") + pName + ")" : "");
    } else if (code == kExitOutOfMemory) {
        end.failure = "its worker process ran out of memory";
    } else if (code == kExitNotSent) {
        end.failure = "its worker process could not send its result";
    } else {
        end.failure = "its worker process ended with exit code " + std::to_string(code);
    }
    return end;
}

struct VWorker {
    pid_t pid = -1;
    std::size_t slot = 0;         // its entry in the table of running workers
    int fd = -1;                  // the parent's end of the socket; -1 once closed
    std::deque<std::size_t> tasks; // handed out, not finished; the first is the one being worked on
    std::string received;         // bytes of results not yet taken
    bool waited = false;          // the process has been reaped
};

// Tasks handed to each worker ahead of the one it works on: it need not wait
// for the parent between tasks (the parent may be busy printing, or off the
// processor on a loaded machine).
constexpr std::size_t kTasksAhead = 2;

#endif

} // namespace

VNotedTemporaryFile::VNotedTemporaryFile(const NRoMDX30Writer::NOs::VOutputFile& file) noexcept
{
#if !defined(_WIN32)
    const std::string& path = file.TemporaryPath();
    if (!gpOwnNote || path.empty() || path.size() >= sizeof gpOwnNote->path) return;
    gpOwnNote->nLength.store(0);
    std::memcpy(gpOwnNote->path, path.data(), path.size());
    gpOwnNote->nLength.store(static_cast<std::uint32_t>(path.size()), std::memory_order_release);
    mNoted = true;
#else
    (void)file;
#endif
}

void NoteTemporaryFile(const char* pPath, bool made) noexcept
{
#if !defined(_WIN32)
    if (!gpOwnNote) return;
    gpOwnNote->nLength.store(0, std::memory_order_release);
    const std::size_t nLength = made ? std::strlen(pPath) : 0;
    if (nLength == 0 || nLength >= sizeof gpOwnNote->path) return;
    std::memcpy(gpOwnNote->path, pPath, nLength);
    gpOwnNote->nLength.store(static_cast<std::uint32_t>(nLength), std::memory_order_release);
#else
    (void)pPath;
    (void)made;
#endif
}

VNotedTemporaryFile::~VNotedTemporaryFile()
{
#if !defined(_WIN32)
    if (mNoted) gpOwnNote->nLength.store(0, std::memory_order_release);
#endif
}

void StopWorkersNow(int signal) noexcept
{
#if !defined(_WIN32)
    std::atomic<pid_t>* pSlots = gpWorkerSlots.load();
    const std::size_t nSlots = pSlots ? gnWorkerSlots.load() : 0;
    for (std::size_t i = 0; i < nSlots; ++i) {
        if (const pid_t pid = pSlots[i].load(); pid > 0) {
            ::kill(pid, signal);
            ::kill(pid, SIGCONT);  // a stopped worker (Ctrl-Z) must go on to take it
        }
    }
    for (std::size_t i = 0; i < nSlots; ++i) {
        const pid_t pid = pSlots[i].load();
        if (pid <= 0) continue;
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
#else
    (void)signal;
#endif
}

void RunTasks(std::size_t nTasks, unsigned int nWorkers, const std::function<std::string(std::size_t)>& task,
              const std::function<void(std::size_t, VTaskEnd&)>& finished)
{
    std::size_t next = 0;
#if !defined(_WIN32)
    if (nWorkers > 1 && nTasks > 1) {
        if (nWorkers > nTasks) nWorkers = static_cast<unsigned int>(nTasks);
        // A child inherits unwritten buffers and would write them a second time.
        std::fflush(nullptr);
        // A deque: a worker started in place of one that died leaves the others where they are.
        std::deque<VWorker> workers;
        const pid_t parent = ::getpid();
        // At most nWorkers run at once: one who takes a dead one's place takes its slot.
        const std::unique_ptr<std::atomic<pid_t>[]> slots(new std::atomic<pid_t>[nWorkers]);
        const VTemporaryNotes notes(nWorkers);
        for (unsigned int w = 0; w < nWorkers; ++w) slots[w].store(0);
        gnWorkerSlots.store(nWorkers);
        gpWorkerSlots.store(slots.get());
        struct VUnpublish {
            ~VUnpublish() { gpWorkerSlots.store(nullptr); }
        } const unpublish;  // before the table goes, however RunTasks is left
        auto startWorker = [&]() -> VWorker* {
            std::size_t slot = 0;
            while (slot < nWorkers && slots[slot].load() != 0) ++slot;
            if (slot == nWorkers) return nullptr;
            int fds[2];
            if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return nullptr;
            pid_t pid;
            {
                // A signal between the fork and the table's entry would end
                // this process without waiting for the new worker.
                const NRoMDX30Writer::NOs::VDeferredSignals deferred;
                if (VTemporaryNote* pNote = notes.Of(slot)) pNote->nLength.store(0);
                pid = ::fork();
                if (pid > 0) slots[slot].store(pid);
                // A worker has no workers: its handler must not signal its siblings.
                if (pid == 0) {
                    gpWorkerSlots.store(nullptr);
                    gpOwnNote = notes.Of(slot);
                }
            }
            if (pid < 0) {
                ::close(fds[0]);
                ::close(fds[1]);
                return nullptr;
            }
            if (pid == 0) {
                ::close(fds[0]);
                for (const VWorker& other : workers)  // so each worker sees its own end of work
                    if (other.fd >= 0) ::close(other.fd);
                WorkerLoop(fds[1], parent, task);
            }
            ::close(fds[1]);
            VWorker worker;
            worker.pid = pid;
            worker.slot = slot;
            worker.fd = fds[0];
            workers.push_back(worker);
            return &workers.back();
        };
        for (unsigned int w = 0; w < nWorkers; ++w)
            if (!startWorker()) break;

        auto retire = [](VWorker& worker) {
            if (worker.fd >= 0) ::close(worker.fd);
            worker.fd = -1;
        };
        auto reap = [&](VWorker& worker) {
            slots[worker.slot].store(0);
            worker.waited = true;
            return HowItEnded(worker.pid);
        };
        // Tasks given back by a worker that died before it began them go out first.
        std::vector<std::size_t> givenBack;
        auto haveTask = [&] { return !givenBack.empty() || next < nTasks; };
        auto takeTask = [&] {
            if (givenBack.empty()) return next++;
            const std::size_t task = givenBack.back();
            givenBack.pop_back();
            return task;
        };
        // Keeps a worker supplied; its end of work once nothing is left for it.
        auto handOut = [&](VWorker& worker) {
            while (worker.fd >= 0 && worker.tasks.size() < 1 + kTasksAhead && haveTask()) {
                const std::size_t task = takeTask();
                const std::uint64_t index = task;
                if (!SendAll(worker.fd, &index, sizeof index)) {  // gone: the task stays for the others
                    givenBack.push_back(task);
                    if (worker.tasks.empty()) {
                        retire(worker);
                        reap(worker);
                    }
                    return;  // a worker with tasks in hand shows its end when they are read
                }
                worker.tasks.push_back(task);
            }
            if (worker.tasks.empty()) retire(worker);
        };
        // `pWhy`: why it went, where this process made it go.
        auto died = [&](VWorker& worker, const VTaskEnd* pWhy) {
            retire(worker);
            VTaskEnd end = reap(worker);
            if (pWhy) end = *pWhy;
            notes.RemoveLeftBy(worker.slot);
            const std::size_t current = worker.tasks.front();
            worker.tasks.pop_front();
            givenBack.insert(givenBack.end(), worker.tasks.rbegin(), worker.tasks.rend());
            worker.tasks.clear();
            finished(current, end);
            // A new worker takes its place while there is work: what crashed one
            // must not reach this process. Each death costs a task, so this ends.
            if (haveTask()) {
                if (VWorker* pReplacement = startWorker()) handOut(*pReplacement);
            }
        };
        for (VWorker& worker : workers) handOut(worker);

        std::vector<pollfd> polled;
        std::vector<VWorker*> polledWorkers;
        std::vector<char> buffer(64 * 1024);
        for (;;) {
            polled.clear();
            polledWorkers.clear();
            for (VWorker& worker : workers) {
                if (worker.tasks.empty() || worker.fd < 0) continue;
                polled.push_back({worker.fd, POLLIN, 0});
                polledWorkers.push_back(&worker);
            }
            if (polled.empty()) break;
            if (::poll(polled.data(), polled.size(), -1) < 0) {
                if (errno == EINTR) continue;
                break;
            }
            for (std::size_t p = 0; p < polled.size(); ++p) {
                if (polled[p].revents == 0) continue;
                VWorker& worker = *polledWorkers[p];
                const ssize_t n = ::read(worker.fd, buffer.data(), buffer.size());
                if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
                if (n <= 0) {  // the worker died during its task
                    died(worker, nullptr);
                    continue;
                }
                // Each whole result ends the first task in hand.
                std::vector<std::pair<std::size_t, VTaskEnd>> ends;
                bool cut = false;
                try {
                    worker.received.append(buffer.data(), static_cast<std::size_t>(n));
                    std::size_t used = 0;
                    for (;;) {
                        std::uint64_t nSize = 0;
                        if (worker.received.size() - used < sizeof nSize || worker.tasks.empty()) break;
                        std::memcpy(&nSize, worker.received.data() + used, sizeof nSize);
                        if (worker.received.size() - used - sizeof nSize < nSize) break;
                        VTaskEnd end;
                        end.done = true;
                        end.result = worker.received.substr(used + sizeof nSize, static_cast<std::size_t>(nSize));
                        used += sizeof nSize + static_cast<std::size_t>(nSize);
                        ends.emplace_back(worker.tasks.front(), std::move(end));
                        worker.tasks.pop_front();
                    }
                    worker.received.erase(0, used);
                } catch (const std::bad_alloc&) {
                    cut = true;
                }
                if (!ends.empty() && !cut) handOut(worker);  // first, so the worker goes on while we print
                for (auto& end : ends) finished(end.first, end.second);
                if (cut) {
                    // This process cannot hold the result: the rest of it is
                    // not read, so the worker must go; its task ends here.
                    std::string().swap(worker.received);
                    ::kill(worker.pid, SIGKILL);
                    VTaskEnd why;
                    why.outOfMemory = true;
                    why.failure = "this process could not take its result";
                    died(worker, &why);
                }
            }
        }
        // Should no worker be had (fork failing), what is left is done here.
        while (!givenBack.empty()) RunHere(takeTask(), task, finished);
        for (VWorker& worker : workers) {
            retire(worker);
            if (!worker.waited) reap(worker);
        }

    }
#else
    // No fork here: threads, each converting inputs of its own.
    if (nWorkers > 1 && nTasks > 1) {
        RunTasksOnThreads(nTasks, nWorkers, task, finished);
        return;
    }
#endif
    for (; next < nTasks; ++next) RunHere(next, task, finished);
}

} // namespace NOs
} // namespace NMdx40To30
