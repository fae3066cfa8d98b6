// The document into any sink, and writes on several threads at once: each
// write's bytes are those one write alone gives, whatever the others do.
#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "RoMDX30Writer/WriteDocument.h"
#include "RoMDX30Writer/WriteOutcome.h"
#include "RoMDX40Model/MdxModel.h"
#include "support/ModelGenerator.h"
#include "support/RandomModelSource.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace NRoMDX30Writer;
using NTest::ReadFile;
using NTest::VTempDir;

namespace {

// Keeps what it is given, in order, and counts the calls, so that a test can compare the document
// and also see in how many pieces it came.
struct VStringSink final : IByteSink {
    std::string bytes;
    std::size_t nCalls = 0;
    bool Write(const char* pBytes, std::size_t nBytes) override
    {
        bytes.append(pBytes, nBytes);
        ++nCalls;
        return true;
    }
};

// Takes nAccepted bytes, then refuses.
struct VRefusingSink final : IByteSink {
    explicit VRefusingSink(std::size_t nAccepted) : nLeft(nAccepted) {}
    std::size_t nLeft;
    std::size_t nOffered = 0;
    bool Write(const char*, std::size_t nBytes) override
    {
        // Counted before the decision, so the refused piece is included. That lets a test notice
        // bytes offered after the refusal.
        nOffered += nBytes;
        // A piece is taken whole or not at all: with 10 bytes left, a piece of 12 is refused and
        // 10 stay left.
        if (nBytes > nLeft) return false;
        nLeft -= nBytes;
        return true;
    }
};

std::string WrittenFile(NMDX40::VMdx& model, const std::string& path, int layout)
{
    IRoMDX30Writer* pWriter = CreateRoMDX30Writer();
    const WriteResult result = pWriter->Write(model, NTest::Wide(path).c_str(), layout);
    DestroyRoMDX30Writer(pWriter);
    // EXPECT and not ASSERT, because ASSERT returns without a value and so works only in void
    // functions.
    EXPECT_EQ(DocumentWritten, result) << path;
    return ReadFile(path);
}

std::unique_ptr<NMDX40::VMdx> RandomModel(std::uint64_t seed)
{
    NTest::VRandomModelSource source(seed);
    return NTest::BuildModel(source);
}

TEST(DriverSink, GivesTheBytesOfTheFileForEveryLayout)
{
    VTempDir dir;
    for (const int layout : {LayoutCompact, LayoutLineBreaks, LayoutIndented}) {
        auto pModel = RandomModel(7);
        // The double hyphen and the line feed need special treatment in a comment, so this
        // compares that treatment on both ways out too.
        pModel->SetComment(L"file -- comment\nsecond line");
        const std::string file = WrittenFile(*pModel, dir.File("a.xml"), layout);
        EXPECT_TRUE(pModel->HasComment());
        VStringSink sink;
        ASSERT_EQ(DocumentWritten, WriteDocument(*pModel, sink, layout));
        EXPECT_EQ(file, sink.bytes) << layout;
        // Must be read before the next write, since it describes the latest one.
        EXPECT_EQ(sink.bytes.size(), LastWriteOutcome().nBytes);
        EXPECT_GT(LastWriteOutcome().nElements, 0u);
        EXPECT_TRUE(pModel->HasComment());  // lent, and given back
    }
}

// A large document reaches the sink in pieces while it is made, not in one
// piece at the end.
TEST(DriverSink, LargeDocumentArrivesInPieces)
{
    auto pModel = std::make_unique<NMDX40::VMdx>();
    pModel->SetVersion(L"3.0");
    NMDX40::VDidCollection& dids = pModel->MakeEcuData().MakeDidCollection();
    for (int i = 0; i < 40000; ++i) {
        NMDX40::VDid& did = dids.Add();
        did.SetId((L"did_" + std::to_wstring(i)).c_str());
        did.SetName(L"a name long enough to make the document grow quickly");
    }
    VStringSink sink;
    ASSERT_EQ(DocumentWritten, WriteDocument(*pModel, sink, LayoutIndented));
    // 4u << 20 is 4194304 bytes, so the 40000 DIDs must average more than 104 bytes each; the name
    // alone gives 52.
    EXPECT_GT(sink.bytes.size(), 4u << 20);
    EXPECT_GE(sink.nCalls, 3u);
}

TEST(DriverSink, ARefusingSinkGivesFileNotWrittenAndIsOfferedNothingMore)
{
    auto pModel = RandomModel(3);
    VStringSink whole;
    ASSERT_EQ(DocumentWritten, WriteDocument(*pModel, whole, LayoutIndented));
    // The two ends of the range: with 0 the first non-empty piece is refused, with one byte less
    // than the document only the last one is.
    for (const std::size_t nAccepted : {std::size_t(0), whole.bytes.size() - 1}) {
        VRefusingSink refusing(nAccepted);
        EXPECT_EQ(FileNotWritten, WriteDocument(*pModel, refusing, LayoutIndented)) << nAccepted;
        // In the second case the accepted pieces and the refused last one add up to exactly the
        // document's size, so offering anything more, or the same piece again, would exceed it.
        EXPECT_LE(refusing.nOffered, whole.bytes.size()) << nAccepted;
        EXPECT_FALSE(LastWriteOutcome().reason.empty());
    }
}

// Eight threads, each with its own model and layout, write at the same time,
// to files and to sinks; each gets exactly the bytes of its write alone.
TEST(DriverSink, WritesOnSeveralThreadsGiveTheBytesOfEachAlone)
{
    VTempDir dir;
    constexpr int kThreads = 8;
    std::vector<std::unique_ptr<NMDX40::VMdx>> models;
    std::vector<std::string> alone;
    for (int t = 0; t < kThreads; ++t) {
        models.push_back(RandomModel(100 + static_cast<std::uint64_t>(t)));
        // The reference files are made one after another, before any thread starts. t % 3 spreads
        // the layouts: threads 0, 3 and 6 share one, 1, 4 and 7 the next, 2 and 5 the last.
        alone.push_back(WrittenFile(*models.back(), dir.File("alone" + std::to_string(t) + ".xml"), t % 3));
    }
    // One int for each thread, touched by that thread alone until the join, so no lock is needed.
    std::vector<int> failures(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop changes it while threads run. The rest is
        // captured by reference and outlives the threads, as they are joined below.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 5; ++round) {
                const std::string path = dir.File("t" + std::to_string(t) + ".xml");
                IRoMDX30Writer* pWriter = CreateRoMDX30Writer();
                if (pWriter->Write(*models[t], NTest::Wide(path).c_str(), t % 3) != DocumentWritten) ++failures[t];
                DestroyRoMDX30Writer(pWriter);
                if (ReadFile(path) != alone[t]) ++failures[t];
                VStringSink sink;
                // The bytes are compared only if the write succeeded, so one bad sink write counts
                // as one failure.
                if (WriteDocument(*models[t], sink, t % 3) != DocumentWritten || sink.bytes != alone[t]) ++failures[t];
            }
        });
    }
    // The counters may be read only after the join, and destroying a thread that is still joinable
    // would end the process.
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(0, failures[t]) << "thread " << t;
}

} // namespace
