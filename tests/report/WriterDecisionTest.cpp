// The report is the writers' own decisions: a writer whose condition is
// changed on purpose changes the report with it, with no line of report code
// touched. The variants below are built from the framework the real writers
// use; each is written once as text and once for the report.
#include "report/ReportFixtures.h"

#include "RoMDX30Writer/DowngradeReport.h"
#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "report/VDowngradeObserver.h"
#include "support/RandomModelSource.h"
#include "support/TestSupport.h"
#include "support/WriterCapture.h"
#include "writers/ecudata/VControlRangeWriter.h"
#include "writers/ecudata/VNumericRangesWriter.h"
#include "writers/framework/VMdxElementDataWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using NRoMDX30Writer::FindingKind;
using NRoMDX30Writer::VFinding;

// The numeric-ranges writer with two conditions changed: it also leaves out
// ranges that hold control ranges only, and it writes the element in the
// common pattern (with comment and processing instructions).
class VChangedRangesWriter : public NRoMDX30Writer::VMdxElementDataWriter {
public:
    void Write(const NMDX40::VNumericRanges& ranges) const
    {
        if (!ranges.HasReadRange() && !ranges.HasWriteRange()) {
            NRoMDX30Writer::LeaveOutElement(ranges, "it has control ranges only", NRoMDX30Writer::NoAttributes);
            return;
        }
        WriteCommonElement(ranges, NRoMDX30Writer::NoAttributes, [&ranges] {
            const NRoMDX30Writer::VControlRangeWriter writer;
            NRoMDX30Writer::WriteMembers(ranges.ControlRange(),
                                         [&writer](const NMDX40::VControlRange& range) { writer.Write(range); });
        });
    }
};

template <class Writer>
std::vector<VFinding> Reported(const NMDX40::VNumericRanges& ranges)
{
    std::vector<VFinding> findings;
    NRoMDX30Writer::NReport::VDowngradeObserver(findings).Run([&ranges] { Writer().Write(ranges); });
    return findings;
}

std::string Kinds(const std::vector<VFinding>& findings)
{
    std::string text;
    for (const VFinding& finding : findings)
        text += std::string(NRoMDX30Writer::FindingKindName(finding.kind)) + " at " + finding.path + ": " +
                finding.message + "\n";
    return text;
}

struct VRangesCase {
    const char* pName;
    bool withReadRange;
    const char* pShippedFindings;  // of VNumericRangesWriter
    const char* pChangedFindings;  // of VChangedRangesWriter
};

class ChangedWriterCondition : public testing::TestWithParam<VRangesCase> {};

TEST_P(ChangedWriterCondition, ShowsInTheReport)
{
    NMDX40::VNumericRanges ranges;
    if (GetParam().withReadRange) ranges.MakeReadRange().Add().SetMaxReadValue(1.0);
    ranges.MakeControlRange().Add();
    ranges.SetComment(L"tuned");

    const std::string shippedText = NTest::Written<NRoMDX30Writer::VNumericRangesWriter>(ranges);
    const std::string changedText = NTest::Written<VChangedRangesWriter>(ranges);
    EXPECT_EQ(Kinds(Reported<NRoMDX30Writer::VNumericRangesWriter>(ranges)), GetParam().pShippedFindings);
    EXPECT_EQ(Kinds(Reported<VChangedRangesWriter>(ranges)), GetParam().pChangedFindings);

    // What each variant reports as lost is what its text lacks.
    EXPECT_NE(shippedText, "");
    EXPECT_EQ(shippedText.find("tuned"), std::string::npos);
    EXPECT_EQ(changedText.empty(), !GetParam().withReadRange);
    EXPECT_EQ(changedText.find("<!--tuned") != std::string::npos, GetParam().withReadRange) << changedText;
}

INSTANTIATE_TEST_SUITE_P(
    Variants, ChangedWriterCondition,
    testing::Values(
        VRangesCase{"ControlRangesOnly", false, "comment-dropped at NUMERIC_RANGES: comment \"tuned\" is not written\n",
                    "empty-element-dropped at NUMERIC_RANGES: not written: it has control ranges only\n"},
        VRangesCase{"ReadAndControlRanges", true,
                    "comment-dropped at NUMERIC_RANGES: comment \"tuned\" is not written\n", ""}),
    [](const testing::TestParamInfo<VRangesCase>& info) { return std::string(info.param.pName); });

// CheckDowngrade is that same observer over the root writer: the report of a
// whole model is the root writer's decisions, not a walk of its own.
TEST(ChangedWriterCondition, CheckDowngradeIsTheRootWriterObserved)
{
    NMDX40::VMdx model;
    NReportTest::BuildLossyModel(model);
    std::vector<VFinding> observed;
    NRoMDX30Writer::NReport::VDowngradeObserver(observed).Run(model);
    EXPECT_EQ(Kinds(NRoMDX30Writer::CheckDowngrade(model)), Kinds(observed));
    EXPECT_FALSE(observed.empty());
}

// Every finding names the model object it is about; for a lost comment or
// processing instructions of an element, that is the element at the end of
// the path (those of a collection name the collection in their message).
TEST(FindingElement, EveryFindingCarriesItsModelObject)
{
    NMDX40::VMdx model;
    NReportTest::BuildLossyModel(model);
    const std::vector<VFinding> findings = NRoMDX30Writer::CheckDowngrade(model);
    ASSERT_FALSE(findings.empty());
    for (const VFinding& finding : findings) {
        ASSERT_NE(finding.pElement, nullptr) << finding.path << ": " << finding.message;
        const bool isOwnHead = (finding.kind == FindingKind::CommentDropped ||
                                finding.kind == FindingKind::ProcessingInstructionsDropped) &&
                               finding.message.find(" of its ") == std::string::npos;
        if (!isOwnHead) continue;
        const std::string tag = NTest::Utf8(NMDX40::VMdxTagEnumMapper::EnumToChar(finding.pElement->GetMdxTag()));
        std::string last = finding.path.substr(finding.path.rfind(' ') + 1);
        last = last.substr(0, last.find('['));
        // A wrapper that stands for a model object (a routine parameter set)
        // carries the wrapper's name.
        if (last != "ROUTINE_REQUEST_PARAMETERS" && last != "ROUTINE_RESPONSE_PARAMETERS") {
            EXPECT_EQ(tag, last) << finding.path << ": " << finding.message;
        }
    }
}

} // namespace

namespace {

// A report and a document take turns: reports on some threads while others
// write files give the same findings and the same bytes as each alone.
TEST(ReportAndWrite, TakeTurnsAcrossThreads)
{
    NMDX40::VMdx model;
    NReportTest::BuildLossyModel(model);
    const std::string findings = NRoMDX30Writer::FindingsToJson(NRoMDX30Writer::CheckDowngrade(model));
    NTest::VTempDir directory;
    const std::string alonePath = directory.File("alone.xml");
    NRoMDX30Writer::IRoMDX30Writer* pWriter = CreateRoMDX30Writer();
    ASSERT_EQ(pWriter->Write(model, NTest::Wide(alonePath).c_str(), 2), NRoMDX30Writer::DocumentWritten);
    const std::string alone = NTest::ReadFile(alonePath);

    constexpr int kThreads = 6;
    constexpr int kRounds = 20;
    std::vector<int> failures(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&model, &findings, &directory, &alone, &failures, pWriter, t] {
            const std::string path = directory.File("t" + std::to_string(t) + ".xml");
            for (int round = 0; round < kRounds; ++round) {
                if ((t + round) % 2 == 0) {
                    if (NRoMDX30Writer::FindingsToJson(NRoMDX30Writer::CheckDowngrade(model)) != findings)
                        ++failures[t];
                } else if (pWriter->Write(model, NTest::Wide(path).c_str(), 2) != NRoMDX30Writer::DocumentWritten ||
                           NTest::ReadFile(path) != alone) {
                    ++failures[t];
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    DestroyRoMDX30Writer(pWriter);
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(failures[t], 0) << "thread " << t;
}

} // namespace

namespace {

// The findings of random models, counted by kind and seed: the report as the
// mirror walk gave it before it became the writers' own (the counts are the
// walk's, version-mismatch aside), so a change to what the writers leave out
// shows here as well as in the document's golden files.
TEST(RandomModelFindings, CountsByKind)
{
    std::string counts;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        NTest::VRandomModelSource source(seed);
        const std::unique_ptr<NMDX40::VMdx> pModel =
            NTest::BuildModel(source, NTest::VRandomModelSource::ShapeFor(seed));
        std::map<std::string, unsigned int> byKind;
        // Which random names meet depends on the width of wchar_t (the texts
        // differ on Windows), so the reference check is left out here.
        for (const VFinding& finding : NRoMDX30Writer::CheckDowngrade(*pModel))
            if (finding.kind != FindingKind::DanglingReference && finding.kind != FindingKind::DuplicateId)
                ++byKind[NRoMDX30Writer::FindingKindName(finding.kind)];
        counts += std::to_string(seed) + ":";
        for (const auto& kind : byKind) counts += " " + kind.first + "=" + std::to_string(kind.second);
        counts += "\n";
    }
    NTest::ExpectGolden(counts, "report/random-model-findings.txt");
}

} // namespace

namespace {

// A model that fails during a report: the exception reaches the caller, and
// the writers are free again for the next report or document, on any thread.
TEST(ReportAndWrite, AFailureOfTheModelLeavesNoObserverBehind)
{
    NMDX40::VNumericRanges ranges;
    ranges.MakeControlRange().Add();
    ranges.SetComment(L"tuned");
    std::vector<VFinding> findings;
    NRoMDX30Writer::NReport::VDowngradeObserver observer(findings);
    EXPECT_THROW(observer.Run([&ranges] {
        const NRoMDX30Writer::VWrapperElement wrapper(L"OUTER", nullptr);
        NRoMDX30Writer::WriteObjectTextElement(
            ranges, [] { throw std::runtime_error("the model failed"); }, L"");
    }),
                 std::runtime_error);
    EXPECT_EQ(NRoMDX30Writer::WriteObserver(), nullptr);

    NMDX40::VMdx model;
    NReportTest::BuildLossyModel(model);
    std::size_t nFindings = 0;
    std::thread other([&model, &nFindings] { nFindings = NRoMDX30Writer::CheckDowngrade(model).size(); });
    other.join();
    EXPECT_GT(nFindings, 0u);
    EXPECT_NE(NTest::Written<NRoMDX30Writer::VNumericRangesWriter>(ranges), "");
}

} // namespace
