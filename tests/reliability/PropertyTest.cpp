// Random models through the public Write, in all three layouts, judged by
// libxml2: every file must parse, and every text read back must be the model's
// (ReadBackJudge.h says how texts are matched and what "equal" means for each
// kind of text).
//
// ROMDX_PROPERTY_SEED and ROMDX_PROPERTY_CASES (environment) set the first
// seed and the number of cases; a failure names the seed of its case, which
// ROMDX_PROPERTY_SEED=<seed> ROMDX_PROPERTY_CASES=1 runs alone.
#include "reliability/ReadBackJudge.h"

#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "support/RandomModelSource.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace NRoMDX30Writer;

namespace {

// Fixed defaults, so that a run without the environment variables repeats the same cases.
constexpr std::uint64_t kDefaultSeed = 20250101;
constexpr std::uint64_t kDefaultCases = 250;

std::uint64_t EnvNumber(const char* pName, std::uint64_t fallback)
{
    const char* pValue = std::getenv(pName);
    if (!pValue || !*pValue) return fallback;
    // Base 0 takes decimal, hexadecimal and octal: "0x10" is 16 and "010" is 8. A value that does
    // not start with a number gives 0.
    return std::strtoull(pValue, nullptr, 0);
}

// Sums for the line printed at the end. Only passed cases enter nCases, while files, bytes and
// objects also include those of a failing case.
struct VTotals {
    std::uint64_t nCases = 0;
    std::uint64_t nFiles = 0;
    std::uint64_t nBytes = 0;
    std::uint64_t nObjects = 0;
    NTest::VJudgeTotals judged;
};

// Each file gets its own writer instance. A result other than DocumentWritten is recorded as a
// test failure but does not return, so the caller still goes on to judge the file.
void WriteModel(NMDX40::VMdx& model, const std::string& path, int layout)
{
    IRoMDX30Writer* pWriter = CreateRoMDX30Writer();
    const WriteResult result = pWriter->Write(model, NTest::Wide(path).c_str(), layout);
    DestroyRoMDX30Writer(pWriter);
    EXPECT_EQ(DocumentWritten, result) << path;
}

// Keeps a failing case's files where the test runs, for a look.
void KeepFiles(const std::string& path, const std::string& markedPath, std::uint64_t seed, int layout)
{
    const std::string stem = "property-failure-" + std::to_string(seed) + "-layout" + std::to_string(layout);
    std::filesystem::copy_file(path, stem + ".xml", std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(markedPath, stem + "-marked.xml", std::filesystem::copy_options::overwrite_existing);
    std::printf("kept %s.xml and %s-marked.xml in %s\n", stem.c_str(), stem.c_str(),
                std::filesystem::current_path().string().c_str());
}

// One case: one seed, three layouts. False once it failed.
bool RunCase(std::uint64_t seed, const NTest::VTempDir& dir, VTotals& totals)
{
    // The shape depends on the seed alone, so it is shared by both builds and all three layouts.
    const NTest::VModelShape shape = NTest::VRandomModelSource::ShapeFor(seed);
    for (int layout : {LayoutCompact, LayoutLineBreaks, LayoutIndented}) {
        // The source starts again from the seed for every layout, so a difference between layouts
        // comes from the writing and not from the model.
        NTest::VRandomModelSource random(seed);
        NTest::VRecordingSource recording(random);
        NTest::VModelStats stats;
        std::unique_ptr<NMDX40::VMdx> pModel = NTest::BuildModel(recording, shape, &stats);
        // The marker build needs a second source at the same starting point. Reusing the first one
        // would carry on from where the first build stopped, and the two models would differ.
        NTest::VRandomModelSource sameRandom(seed);
        NTest::VMarkerSource markers(sameRandom);
        std::unique_ptr<NMDX40::VMdx> pMarked = NTest::BuildModel(markers, shape);

        // Every layout overwrites the same two files, so a failing pair has to be copied away
        // before anything else is written.
        const std::string path = dir.File("random.xml");
        const std::string markedPath = dir.File("marked.xml");
        WriteModel(*pModel, path, layout);
        WriteModel(*pMarked, markedPath, layout);
        totals.nFiles += 2;
        // Only the first build collects statistics. The marked model comes from the same
        // decisions, so its objects are counted by doubling.
        totals.nObjects += 2 * stats.nObjects;
        totals.nBytes += std::filesystem::file_size(path) + std::filesystem::file_size(markedPath);

        // The position of a text in recording.Texts() is the number in its marker, which is how
        // the judge finds the text again.
        const std::string failure = NTest::JudgeReadBack(path, markedPath, recording.Texts(), totals.judged);
        if (!failure.empty()) {
            ADD_FAILURE() << "seed " << seed << ", layout " << layout << " (rerun alone: ROMDX_PROPERTY_SEED=" << seed
                          << " ROMDX_PROPERTY_CASES=1): " << failure;
            KeepFiles(path, markedPath, seed, layout);
            return false;
        }
    }
    ++totals.nCases;
    return true;
}

TEST(ReliabilityProperty, EveryRandomModelGivesAFileWhoseTextsReadBackAsTheModels)
{
    const std::uint64_t firstSeed = EnvNumber("ROMDX_PROPERTY_SEED", kDefaultSeed);
    const std::uint64_t nCases = EnvNumber("ROMDX_PROPERTY_CASES", kDefaultCases);
    NTest::VTempDir dir;
    VTotals totals;
    std::uint64_t nFailed = 0;
    // Seeds are consecutive, so case i can be rerun alone from firstSeed + i. The loop gives up
    // after five failed cases, which keeps a broad fault from flooding the output.
    for (std::uint64_t i = 0; i < nCases && nFailed < 5; ++i)
        if (!RunCase(firstSeed + i, dir, totals)) ++nFailed;

    // Which model classes reached a file under their own element name.
    std::vector<std::string> classTags;
#define MDX_COLLECTION(Name, Member)
#define MDX_COLLECTION_ALT(Name, Member, ...)
#define MDX_TEXT_COLLECTION(Name, Entry)
#define MDX_CLASS(Name, Kind) classTags.push_back(NTest::Utf8(NMDX40::VMdxTagEnumMapper::EnumToChar(NMDX40::VMdxTagEnum::Name)));
#include "RoMDX40Model/MdxModelNoMembers.h"
#include "RoMDX40Model/defs/Model.def"
#include "RoMDX40Model/MdxModelUndef.h"
    // Unseen classes are only printed, with no expectation on them: a run of few cases need not
    // reach every class.
    std::string unseen;
    std::size_t nSeen = 0;
    for (const std::string& tag : classTags) {
        if (totals.judged.elementNames.count(tag))
            ++nSeen;
        else
            unseen += " " + tag;
    }
    // The casts match %llu on platforms where uint64_t is unsigned long.
    std::printf("property: seeds %llu..%llu, %llu cases passed, %llu files (%llu bytes, %llu model objects), "
                "%llu texts compared, %zu element names seen, %zu of %zu model classes under their own name%s%s\n",
                static_cast<unsigned long long>(firstSeed), static_cast<unsigned long long>(firstSeed + nCases - 1),
                static_cast<unsigned long long>(totals.nCases), static_cast<unsigned long long>(totals.nFiles),
                static_cast<unsigned long long>(totals.nBytes), static_cast<unsigned long long>(totals.nObjects),
                static_cast<unsigned long long>(totals.judged.nTextsCompared), totals.judged.elementNames.size(), nSeen,
                classTags.size(), unseen.empty() ? "" : "; not seen:", unseen.c_str());
}

} // namespace
