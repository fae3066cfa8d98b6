// Failed allocations at every point of a write, the file layer's included:
// this program replaces the global operator new, so that the n-th allocation
// of a write throws std::bad_alloc. Each must reach the caller, leave no file
// and no temporary file, keep the previous file, and the next write must give
// the same bytes as a write that never failed.
#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "support/RandomModelSource.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

namespace {

thread_local bool tArmed = false;
thread_local bool tPersistent = false;
thread_local std::uint64_t tAllocations = 0;
thread_local std::uint64_t tFailAt = 0;
thread_local bool tFailed = false;

void* Allocate(std::size_t nBytes)
{
    if (tArmed) {
        ++tAllocations;
        if (tFailAt != 0 && tAllocations >= tFailAt && (tPersistent || tAllocations == tFailAt)) {
            tFailed = true;
            throw std::bad_alloc();
        }
    }
    void* p = std::malloc(nBytes ? nBytes : 1);
    if (!p) throw std::bad_alloc();
    return p;
}

} // namespace

void* operator new(std::size_t nBytes) { return Allocate(nBytes); }
void* operator new[](std::size_t nBytes) { return Allocate(nBytes); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace NRoMDX30Writer;
using NTest::ReadFile;

namespace {

// Counts allocations while alive; fails the chosen one (and, when persistent,
// every later one, as memory that stays exhausted).
class VAllocationFaults {
public:
    explicit VAllocationFaults(std::uint64_t nFailAt = 0, bool persistent = false)
    {
        tAllocations = 0;
        tFailAt = nFailAt;
        tPersistent = persistent;
        tFailed = false;
        tArmed = true;
    }
    ~VAllocationFaults() { tArmed = false; }
    // Whether an allocation was failed: a write may need fewer than asked for.
    static bool Failed() { return tFailed; }
    VAllocationFaults(const VAllocationFaults&) = delete;
    VAllocationFaults& operator=(const VAllocationFaults&) = delete;
    static std::uint64_t Count() { return tAllocations; }
};

// Every allocation of a short write; the first and last twenty and points
// spread between them for a longer one.
std::vector<std::uint64_t> FailurePoints(std::uint64_t nAllocations)
{
    std::vector<std::uint64_t> points;
    for (std::uint64_t n = 1; n <= nAllocations; ++n)
        if (nAllocations <= 100 || n <= 20 || n + 20 > nAllocations || n % (nAllocations / 60 + 1) == 0) points.push_back(n);
    return points;
}

TEST(ReliabilityAllocation, EveryFailedAllocationOfAWriteReachesTheCallerAndLeavesNoTrace)
{
    NTest::VTempDir dir;
    const std::string previousPath = dir.File("previous.xml");
    const std::string cleanPath = dir.File("clean.xml");
    std::ofstream(previousPath) << "previous document";
    IRoMDX30Writer* pWriter = CreateRoMDX30Writer();
    const std::wstring previousWide = NTest::Wide(previousPath);
    const std::wstring cleanWide = NTest::Wide(cleanPath);
    std::uint64_t nInjected = 0;
    std::uint64_t nWrites = 0;
    for (std::uint64_t seed : {1u, 42u, 77u, 123u}) {
        for (int layout : {LayoutCompact, LayoutIndented}) {
            NTest::VRandomModelSource source(seed);
            const NTest::VModelShape shape = NTest::VRandomModelSource::ShapeFor(seed);
            auto pModel = NTest::BuildModel(source, shape);
            // The first write of a model grows the shared buffers; the count is of the next one.
            ASSERT_EQ(DocumentWritten, pWriter->Write(*pModel, cleanWide.c_str(), layout));
            std::uint64_t nAllocations = 0;
            {
                NTest::VRandomModelSource same(seed);
                auto pSame = NTest::BuildModel(same, shape);
                VAllocationFaults count;
                ASSERT_EQ(DocumentWritten, pWriter->Write(*pSame, cleanWide.c_str(), layout));
                nAllocations = VAllocationFaults::Count();
            }
            const std::string clean = ReadFile(cleanPath);
            std::filesystem::remove(cleanPath);
            for (bool persistent : {false, true}) {
                for (std::uint64_t point : FailurePoints(nAllocations)) {
                    const std::string where = "seed " + std::to_string(seed) + ", layout " + std::to_string(layout) +
                                              ", allocation " + std::to_string(point) + " of " +
                                              std::to_string(nAllocations) + (persistent ? " and all after it" : "");
                    NTest::VRandomModelSource again(seed);
                    auto pFailing = NTest::BuildModel(again, shape);
                    bool thrown = false;
                    bool failed = false;
                    WriteResult result = DocumentWritten;
                    try {
                        VAllocationFaults fail(point, persistent);
                        try {
                            result = pWriter->Write(*pFailing, previousWide.c_str(), layout);
                        } catch (...) {
                            failed = VAllocationFaults::Failed();
                            throw;
                        }
                        failed = VAllocationFaults::Failed();
                    } catch (const std::bad_alloc&) {
                        thrown = true;
                    }
                    if (!failed) {
                        // Fewer allocations than the counted write: an ordinary write.
                        EXPECT_EQ(DocumentWritten, result) << where;
                        std::ofstream(previousPath) << "previous document";
                        continue;
                    }
                    ++nInjected;
                    // A failure must not look like success.
                    EXPECT_TRUE(thrown || result != DocumentWritten) << where;
                    EXPECT_EQ("previous document", ReadFile(previousPath)) << where;
                    EXPECT_EQ(std::vector<std::string>{"previous.xml"}, NTest::Entries(dir.Path())) << where;

                    NTest::VRandomModelSource next(seed);
                    auto pNext = NTest::BuildModel(next, shape);
                    ASSERT_EQ(DocumentWritten, pWriter->Write(*pNext, cleanWide.c_str(), layout)) << where;
                    ASSERT_EQ(clean, ReadFile(cleanPath)) << where;
                    std::filesystem::remove(cleanPath);
                    ++nWrites;
                }
            }
        }
    }
    DestroyRoMDX30Writer(pWriter);
    std::printf("allocation faults: %llu injected (single and persistent), %llu writes after them byte-identical\n",
                static_cast<unsigned long long>(nInjected), static_cast<unsigned long long>(nWrites));
}

} // namespace
