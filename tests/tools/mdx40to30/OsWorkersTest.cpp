#include "OsWorkers.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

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
#endif

TEST(ProcessorCount, IsAtLeastOne) { EXPECT_GE(NOs::ProcessorCount(), 1u); }

} // namespace
} // namespace NMdx40To30
