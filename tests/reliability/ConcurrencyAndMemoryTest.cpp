// Many threads writing at once, and many writes in a row: every file as a
// single thread writes it, and nothing left allocated.
#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "support/RandomModelSource.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#if defined(__has_feature)
#  if __has_feature(address_sanitizer)
// Writes random models from fixed seeds through the public writer interface and looks at what
// threads or repetition might disturb. The first test writes 400 documents on one thread, writes
// them again from eight threads at once, and compares the files byte for byte. The second writes a
// hundred documents in a row and, where the address sanitizer is built in, asks it for leaks.
// Seed, layout and file name are pure functions of thread and document number, so both passes
// agree on them without sharing data.
#    define ROMDX_WITH_LEAK_SANITIZER 1
#  endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with this macro; the block above asks through __has_feature,
// which has to be tested for first because not every compiler knows it.
#  define ROMDX_WITH_LEAK_SANITIZER 1
#endif
#if defined(ROMDX_WITH_LEAK_SANITIZER)
#  include <sanitizer/lsan_interface.h>
#endif

using namespace NRoMDX30Writer;
using NTest::ReadFile;
using NTest::VTempDir;

namespace {

// Every call creates and destroys its own writer, so concurrent calls share no writer object.
WriteResult WriteFile(NMDX40::VMdx& model, const std::string& path, int layout)
{
    IRoMDX30Writer* pWriter = CreateRoMDX30Writer();
    const WriteResult result = pWriter->Write(model, NTest::Wide(path).c_str(), layout);
    DestroyRoMDX30Writer(pWriter);
    return result;
}

// The seed alone decides content and shape. The concurrency test depends on this, as it builds
// each document once per pass.
std::unique_ptr<NMDX40::VMdx> RandomModel(std::uint64_t seed)
{
    NTest::VRandomModelSource source(seed);
    return NTest::BuildModel(source, NTest::VRandomModelSource::ShapeFor(seed));
}

constexpr int kThreads = 8;
constexpr int kDocumentsPerThread = 50;
constexpr std::uint64_t kFirstSeed = 5000;

// Gives every pair its own seed while document stays below kDocumentsPerThread: thread 2, document
// 3 gives 5000 + 2 * 50 + 3 = 5103.
std::uint64_t SeedOf(int thread, int document) { return kFirstSeed + static_cast<std::uint64_t>(thread * kDocumentsPerThread + document); }
// Layouts change from one document to the next, so threads also race on the layout strings.
int LayoutOf(int thread, int document) { return (thread + document) % 3; }
// Unique for each pair, so no two threads ever write to the same file.
std::string NameOf(int thread, int document) { return "t" + std::to_string(thread) + "-d" + std::to_string(document) + ".xml"; }

TEST(ReliabilityConcurrency, EightThreadsWritingFiftyDocumentsEachGiveTheSingleThreadedFiles)
{
    VTempDir dir;
    const std::string single = dir.File("single");
    const std::string parallel = dir.File("parallel");
    std::filesystem::create_directory(single);
    std::filesystem::create_directory(parallel);
    for (int t = 0; t < kThreads; ++t) {
        for (int d = 0; d < kDocumentsPerThread; ++d) {
            auto pRoot = RandomModel(SeedOf(t, d));
            // A failure here leaves the test before any thread exists; returning with unjoined
            // threads would end the process.
            ASSERT_EQ(DocumentWritten, WriteFile(*pRoot, single + "/" + NameOf(t, d), LayoutOf(t, d)));
        }
    }

    std::atomic<int> nReady{0};
    // Each thread counts in its own slot, so the counters need no lock; they are read after the
    // join.
    std::vector<int> failures(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop goes on changing it. Everything else is captured
        // by reference and outlives the threads, which are joined below.
        threads.emplace_back([&, t] {
            // Models are built beforehand, so the threads meet in Write.
            std::vector<std::unique_ptr<NMDX40::VMdx>> models;
            for (int d = 0; d < kDocumentsPerThread; ++d) models.push_back(RandomModel(SeedOf(t, d)));
            // Announces this thread as ready; it then yields until all eight are, so that no
            // thread finishes its writes before the others begin.
            ++nReady;
            while (nReady.load() < kThreads) std::this_thread::yield();
            for (int d = 0; d < kDocumentsPerThread; ++d)
                if (WriteFile(*models[d], parallel + "/" + NameOf(t, d), LayoutOf(t, d)) != DocumentWritten) ++failures[t];
        });
    }
    // Must come before the counters and files are read, as only then are all writes done.
    for (std::thread& thread : threads) thread.join();

    std::uint64_t nBytes = 0;
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(0, failures[t]) << "thread " << t;
        for (int d = 0; d < kDocumentsPerThread; ++d) {
            const std::string expected = ReadFile(single + "/" + NameOf(t, d));
            // Two empty files would compare equal and hide a failed pass.
            ASSERT_FALSE(expected.empty());
            EXPECT_EQ(expected, ReadFile(parallel + "/" + NameOf(t, d))) << NameOf(t, d);
            nBytes += expected.size();
        }
    }
    std::printf("concurrency: %d threads, %d files (%llu bytes), each byte-identical to its single-threaded file\n",
                kThreads, kThreads * kDocumentsPerThread, static_cast<unsigned long long>(nBytes));
}

// Under the sanitizer suite the leak check runs right here; in other builds
// the writes still run (and valgrind, where the suite runs it, checks them).
TEST(ReliabilityMemory, AHundredWritesLeaveNothingAllocated)
{
    VTempDir dir;
    for (int i = 0; i < 100; ++i) {
        auto pRoot = RandomModel(9000 + static_cast<std::uint64_t>(i));
        // Seven names for a hundred documents: i = 0 and i = 7 both write doc0.xml, so after the
        // first seven writes each one replaces an existing file. As 7 and 3 have no common factor,
        // every name meets all three layouts.
        ASSERT_EQ(DocumentWritten, WriteFile(*pRoot, dir.File("doc" + std::to_string(i % 7) + ".xml"), i % 3));
    }
#if defined(ROMDX_WITH_LEAK_SANITIZER)
    // The recoverable check returns non-zero on a leak instead of ending the process. It runs
    // after the loop, when every model has been released.
    EXPECT_EQ(0, __lsan_do_recoverable_leak_check()) << "LeakSanitizer found leaks after 100 writes";
    std::printf("memory: 100 writes, LeakSanitizer found no leak\n");
#endif
}

} // namespace
