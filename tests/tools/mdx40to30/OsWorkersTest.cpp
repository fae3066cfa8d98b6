#include "OsWorkers.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#if defined(__linux__)
#  include <sys/resource.h>
#  include <sys/wait.h>
#  include <unistd.h>
#endif

// An address-space limit leaves no room for the sanitizers' shadow memory.
#if defined(__has_feature)
#  if __has_feature(address_sanitizer)
#    define ROMDX_WITH_ADDRESS_SANITIZER 1
#  endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#  define ROMDX_WITH_ADDRESS_SANITIZER 1
#endif

namespace NMdx40To30 {
namespace {

// The result of task i: its number and a body of a size that varies from
// nothing to well over what a socket buffer holds, so results cross reads.
std::string ResultOf(std::size_t i)
{
    return std::to_string(i) + ":" + std::string((i * 7919) % 300000, static_cast<char>('a' + i % 26));
}

TEST(RunTasks, EveryTaskEndsOnceWithItsWholeResult)
{
    for (const unsigned int nWorkers : {1u, 4u, 16u}) {
        const std::size_t nTasks = 120;
        std::vector<int> ends(nTasks, 0);
        std::vector<std::size_t> order;
        NOs::RunTasks(nTasks, nWorkers, ResultOf, [&](std::size_t i, NOs::VTaskEnd& end) {
            ASSERT_LT(i, nTasks);
            EXPECT_TRUE(end.done) << end.failure;
            EXPECT_EQ(end.result, ResultOf(i)) << i;
            ++ends[i];
            order.push_back(i);
        });
        EXPECT_EQ(ends, std::vector<int>(nTasks, 1)) << nWorkers << " workers";
        // One worker: everything here, in order.
        if (nWorkers == 1) {
            for (std::size_t i = 0; i < nTasks; ++i) EXPECT_EQ(order[i], i);
        }
    }
}

#if !defined(_WIN32)
// Tasks handed to a worker ahead of the one that kills it go to the others.
TEST(RunTasks, TheTasksOfADeadWorkerThatItHadNotBegunAreDoneByOthers)
{
    const std::size_t nTasks = 40;
    std::vector<int> ends(nTasks, 0);
    std::vector<std::string> failures(nTasks);
    NOs::RunTasks(
        nTasks, 3,
        [](std::size_t i) {
            if (i == 3 || i == 17) std::raise(SIGKILL);
            return ResultOf(i);
        },
        [&](std::size_t i, NOs::VTaskEnd& end) {
            ++ends[i];
            if (end.done)
                EXPECT_EQ(end.result, ResultOf(i));
            else
                failures[i] = end.failure;
        });
    EXPECT_EQ(ends, std::vector<int>(nTasks, 1));
    for (std::size_t i = 0; i < nTasks; ++i) {
        if (i == 3 || i == 17)
            EXPECT_EQ(failures[i], "its worker process ended by signal 9 (Killed)") << i;
        else
            EXPECT_EQ(failures[i], "") << i;
    }
}

// More workers die than there are: each is replaced, and no task that kills
// reaches this process (it would end the test).
TEST(RunTasks, AWorkerThatDiesIsReplaced)
{
    const std::size_t nTasks = 30;
    std::vector<int> ends(nTasks, 0);
    std::size_t nDone = 0;
    NOs::RunTasks(
        nTasks, 2,
        [](std::size_t i) {
            if (i % 5 == 0) std::raise(SIGKILL);
            return ResultOf(i);
        },
        [&](std::size_t i, NOs::VTaskEnd& end) {
            ++ends[i];
            if (end.done) ++nDone;
            EXPECT_EQ(end.done, i % 5 != 0) << i;
        });
    EXPECT_EQ(ends, std::vector<int>(nTasks, 1));
    EXPECT_EQ(nDone, nTasks - 6);
}

// Memory that runs out in a worker, past what its task could say itself, is
// no fault of the task's: its end says so, and the other tasks go on.
TEST(RunTasks, ATaskOutOfMemoryInItsWorkerEndsAsSuch)
{
    const std::size_t nTasks = 8;
    std::vector<NOs::VTaskEnd> ends(nTasks);
    NOs::RunTasks(
        nTasks, 2,
        [](std::size_t i) {
            if (i == 2) throw std::bad_alloc();
            if (i == 5) throw std::runtime_error("not memory");
            return ResultOf(i);
        },
        [&](std::size_t i, NOs::VTaskEnd& end) { ends[i] = end; });
    for (std::size_t i = 0; i < nTasks; ++i) {
        EXPECT_EQ(ends[i].done, i != 2 && i != 5) << i;
        EXPECT_EQ(ends[i].outOfMemory, i == 2) << i;
    }
    EXPECT_EQ(ends[2].failure, "its worker process ran out of memory");
    EXPECT_EQ(ends[5].failure, "its worker process ended with exit code 70");
    EXPECT_EQ(ends[7].result, ResultOf(7));
}

#  if defined(__linux__) && !defined(ROMDX_WITH_ADDRESS_SANITIZER)
// The address space this process holds now, in bytes.
unsigned long long AddressSpaceInUse()
{
    unsigned long long nPages = 0;
    std::ifstream("/proc/self/statm") >> nPages;
    return nPages * static_cast<unsigned long long>(::sysconf(_SC_PAGESIZE));
}

// A result larger than this process can hold: the worker cannot hand it
// over and goes, its task ends as out of memory, the others are done.
// In a child process whose address space is limited to a little more than
// it holds; its workers lift the limit again and make the result.
TEST(RunTasks, AResultThisProcessCannotHoldEndsItsTaskAsOutOfMemory)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit limit{};
        ::getrlimit(RLIMIT_AS, &limit);
        const rlim_t hard = limit.rlim_max;
        limit.rlim_cur = AddressSpaceInUse() + (64ull << 20);
        if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(2);
        const std::size_t nTasks = 6;
        std::vector<NOs::VTaskEnd> ends(nTasks);
        NOs::RunTasks(
            nTasks, 2,
            [hard](std::size_t i) {
                const rlimit lifted{hard, hard};
                ::setrlimit(RLIMIT_AS, &lifted);
                return i == 1 ? std::string(std::size_t{256} << 20, 'x') : ResultOf(i);
            },
            [&](std::size_t i, NOs::VTaskEnd& end) {
                ends[i].done = end.done;
                ends[i].outOfMemory = end.outOfMemory;
                ends[i].failure = end.failure;
                ends[i].result = end.done && end.result != ResultOf(i) ? "wrong" : "";
            });
        int status = 0;
        for (std::size_t i = 0; i < nTasks; ++i) {
            const bool expected = i == 1 ? !ends[i].done && ends[i].outOfMemory &&
                                               ends[i].failure == "this process could not take its result"
                                         : ends[i].done && !ends[i].outOfMemory && ends[i].result.empty();
            if (!expected) {
                std::fprintf(stderr, "task %zu: done %d, out of memory %d, failure '%s', result %s\n", i, ends[i].done,
                             ends[i].outOfMemory, ends[i].failure.c_str(), ends[i].result.c_str());
                status = 1;
            }
        }
        std::fflush(stderr);
        ::_exit(status);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
#  endif
#endif

TEST(ProcessorCount, IsAtLeastOne) { EXPECT_GE(NOs::ProcessorCount(), 1u); }

} // namespace
} // namespace NMdx40To30
