// The signals that end a run leave no temporary file, wherever they land: in
// the instant a temporary file is made, in a parent whose workers write, or
// in the whole process group. Each case runs the run in a child process and
// looks at the directory as soon as the child has gone, the moment a shell
// or a build tool would.
#include "OsSignals.h"
#include "OsWorkers.h"
#include "support/OutputFixtures.h"
#include "support/TestSupport.h"

#include "os/OsFileSystem.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#  include <cerrno>
#  include <csignal>
#  include <dirent.h>
#  include <sys/types.h>
#  include <sys/wait.h>
#  include <time.h>
#  include <unistd.h>

#  include <chrono>
#  include <cstdlib>
#  include <random>
#  include <string>
#  include <vector>
#endif

namespace NMdx40To30 {
namespace {

#if !defined(_WIN32)

std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
    return text;
}

void Nap(long microseconds)
{
    timespec pause{0, microseconds * 1000};
    ::nanosleep(&pause, nullptr);
}

// Opens the output file of `path` and holds its temporary file for up to
// `seconds` (never committed), as a long write would.
void HoldTemporary(const std::string& path, int seconds)
{
    NRoMDX30Writer::NOs::VOutputFile file;
    const std::wstring wide = NTest::Wide(path);
    if (!file.Open(wide.c_str())) ::_exit(3);
    for (int i = 0; i < seconds * 100; ++i) Nap(10000);
}

// The child's end: a status that says it was ended by `signal`.
testing::AssertionResult EndedBy(int status, int signal)
{
    if (WIFSIGNALED(status) && WTERMSIG(status) == signal) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "status " << status;
}

// Waits until `directory` holds at least `n` entries (at most a few seconds).
bool AwaitEntries(const std::string& directory, std::size_t n)
{
    for (int i = 0; i < 5000; ++i) {
        if (NTest::Entries(directory).size() >= n) return true;
        Nap(1000);
    }
    return false;
}

// Temporary files made and discarded one after the other as fast as they
// can be, and a signal at a random moment: the moment between a file's
// creation and its listing for removal is met within a few hundred tries
// when nothing closes it. Bounded in tries and in time.
TEST(EndingSignals, NeverLeaveATemporaryFileMadeTheInstantBefore)
{
    NTest::VTempDir dir;
    const std::string target = dir.File("out.xml");
    std::mt19937 random(12345);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    int nTries = 0;
    for (; nTries < 200 && std::chrono::steady_clock::now() < until; ++nTries) {
        const int signal = std::vector<int>{SIGINT, SIGTERM, SIGHUP}[nTries % 3];
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            NTools::NOs::RemoveTemporaryFilesOnSignals();
            const std::wstring wide = NTest::Wide(target);
            for (;;) {
                NRoMDX30Writer::NOs::VOutputFile file;
                file.Open(wide.c_str());
            }
        }
        // The first file is made within a moment of the fork; after that, any time.
        Nap(200 + static_cast<long>(random() % 800));
        ::kill(child, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(EndedBy(status, signal));
        const std::vector<std::string> left = NTest::Entries(dir.Path());
        ASSERT_TRUE(left.empty()) << "try " << nTries << ", signal " << signal << ": left " << Joined(left);
    }
    EXPECT_GT(nTries, 20);
}

// A run with workers, each holding a temporary file, ended by a signal sent
// to the run's process alone or to its whole process group (Ctrl-C).
void EndRunWithWorkers(bool wholeGroup, int signal)
{
    NTest::VTempDir dir;
    const std::size_t nWorkers = 4;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setpgid(0, 0);
        NTools::NOs::RemoveTemporaryFilesOnSignals(NOs::StopWorkersNow);
        // Enough tasks that each worker has one in hand.
        NOs::RunTasks(
            nWorkers * 4, nWorkers,
            [&](std::size_t i) {
                HoldTemporary(dir.File("out" + std::to_string(i) + ".xml"), 10);
                return std::string();
            },
            [](std::size_t, NOs::VTaskEnd&) {});
        ::_exit(0);
    }
    ::setpgid(child, child);  // whichever of the two comes first
    const bool held = AwaitEntries(dir.Path(), nWorkers);
    ::kill(wholeGroup ? -child : child, signal);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Before the run's process has gone, its workers have gone too, reaped:
    // nothing of the run is left to remove a file later.
    const bool workersGone = ::kill(-child, 0) != 0 && errno == ESRCH;
    const std::vector<std::string> left = NTest::Entries(dir.Path());
    ASSERT_TRUE(held) << "the workers made no temporary files: " << Joined(left);
    EXPECT_TRUE(workersGone) << (wholeGroup ? "group" : "parent") << ", signal " << signal;
    EXPECT_TRUE(EndedBy(status, signal));
    EXPECT_TRUE(left.empty()) << (wholeGroup ? "group" : "parent") << ", signal " << signal << ": left " << Joined(left);
    ::kill(-child, SIGKILL);  // whatever is left of the run, should the test fail
}

// Rounds of EndRunWithWorkers, at most 30 or about a second: a signal to
// the group reaches each worker twice (once from the group's signal, once
// from the parent), and the second one meeting the first as it is taken is
// a matter of timing.
void EndRunsWithWorkers(bool wholeGroup)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    for (int round = 0; round < 10 && std::chrono::steady_clock::now() < until && !testing::Test::HasFailure(); ++round)
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) EndRunWithWorkers(wholeGroup, signal);
}

TEST(EndingSignals, ToTheParentAloneEndTheWorkersFirst) { EndRunsWithWorkers(false); }

TEST(EndingSignals, ToTheWholeGroupLeaveNothingOnceTheParentHasGone) { EndRunsWithWorkers(true); }

#endif

} // namespace
} // namespace NMdx40To30
