// The continuous monitoring parameters of a failure information.
#include "writers/dtc/VAgedCountWriter.h"
#include "writers/dtc/VDtcContinuousParametersWriter.h"
#include "writers/dtc/VFreezeFrameRecordDataWriter.h"
#include "writers/dtc/VSnapshotRecordDataWriter.h"
#include "writers/dtc/VTestRunCriteriaWriter.h"
#include "writers/dtc/VWarningIndicatorWriter.h"

#include "RoMDX40Model/MdxModel.h"
#include "support/WriterCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace NRoMDX30Writer;

namespace {

using NTest::Written;

// Wraps expected child lines in the root element, so a test states only the children it cares
// about. The argument must bring its own two-space indent and a newline after each line, because
// nothing is added between the pieces and the comparison is exact.
std::string Parameters(const std::string& inner)
{
    return "<DTC_CONTINUOUS_PARAMETERS>\n" + inner + "</DTC_CONTINUOUS_PARAMETERS>\n";
}

// The line that stays the same while other parts are switched on. It is valid only for models
// whose test period was set to 500 ms.
const std::string kTestPeriod = "  <TEST_PERIOD>500 ms</TEST_PERIOD>\n";

// Fills the optional parts together and compares with a golden file, which pins the order of the
// children among themselves. The per-part test further down shows only on which side of
// TEST_PERIOD a part lands, so a swap of two neighbours on the same side would show up here alone.
TEST(DtcContinuousParameters, FullyPopulated)
{
    NMDX40::VDtcContinuousParameters parameters;
    parameters.SetComment(L"monitored while the lamp is on");
    parameters.EditProcessingInstructions().Add(L"source", L"FMEA-17");
    parameters.SetDtcMonitoringCycle(L"10 ms");
    parameters.MakeOperationCycle().SetOpCycleRef(L"OC_IGN");
    NMDX40::VTestRunCriteria& criteria = parameters.MakeTestRunCriteria();
    criteria.SetInhibitingDtcRefs(L"DTC_1 DTC_2");
    criteria.SetInhibitMask(L"0x0F");
    criteria.SetBaseMember(L"Lamp switched on");
    parameters.SetTestPeriod(L"500 ms");
    parameters.MakeAgingCounter().SetEdrRef(L"EDR_20");
    NMDX40::VAgedCountCollection& agedCounts = parameters.MakeAgedCountCollection();
    agedCounts.SetComment(L"not written: no wrapper");
    agedCounts.Add().SetBaseMember(L"40");
    // A second entry without text puts both forms next to each other: the text 40 between two
    // tags, and a self-closing AGED_COUNT.
    agedCounts.Add();
    parameters.SetFdcIncValue(L"8");
    parameters.SetFdcDecValue(L"1");
    parameters.SetFdcPassFailCriteria(L"127 / -128");
    parameters.SetEcuFaultAction(L"Switch output off");
    parameters.SetFaultSymptom(L"Lamp dark");
    NMDX40::VSnapshotRecordDataCollection& snapshots = parameters.MakeSnapshotRecordDataCollection();
    snapshots.SetComment(L"two samples");
    NMDX40::VSnapshotRecordData& snapshot = snapshots.Add();
    snapshot.SetId(L"SRD_1");
    snapshot.SetSnapshotRef(L"SR_01");
    snapshot.MakeDidsSupportedBySnapshot().SetDidRefs(L"DID_F40D DID_F405");
    snapshot.SetSamplesSnapshotDataPerRecord(L"2");
    snapshot.SetDescription(L"speed and temperature");
    // This entry has neither identifier nor description, while the one before has both, so the
    // golden text covers optional parts present and absent within one wrapper.
    NMDX40::VSnapshotRecordData& plain = snapshots.Add();
    plain.SetSnapshotRef(L"SR_02");
    plain.SetSamplesSnapshotDataPerRecord(L"1");
    NMDX40::VFreezeFrameRecordData& freezeFrame = parameters.MakeFreezeFrameRecordData();
    freezeFrame.SetId(L"FF_1");
    freezeFrame.SetComment(L"never written");
    // The DID list or the description is what makes the freeze frame appear at all; with only the
    // identifier and the comment set above, nothing would be written for it.
    freezeFrame.MakeDidsSupportedByFreezeFrame().SetDidRefs(L"DID_0100");
    freezeFrame.SetDescription(L"at first failure");
    parameters.MakeExtendedDataParameters().SetEdrRefs(L"EDR_01 EDR_20");
    NMDX40::VWarningIndicatorCollection& indicators = parameters.MakeWarningIndicatorCollection();
    NMDX40::VWarningIndicator& mil = indicators.Add();
    mil.SetWarnRef(L"WI_MIL");
    mil.SetBaseMember(L"after 3 cycles");
    // Without a base text this indicator becomes a self-closing element that carries just its
    // reference, unlike the one before it.
    indicators.Add().SetWarnRef(L"WI_CHIME");
    parameters.SetSpecialConsiderations(L"none");

    NTest::ExpectGolden(Written<VDtcContinuousParametersWriter>(parameters), "writers/dtc/dtc_continuous_parameters.xml");
}

// TEST_PERIOD is the one child that does not depend on having been set. On a default model it
// appears with empty text as a start and end tag, not as a self-closing element, and no other
// child joins it.
TEST(DtcContinuousParameters, WithoutOptionalPartsOnlyTestPeriod)
{
    NMDX40::VDtcContinuousParameters parameters;
    EXPECT_EQ(Parameters("  <TEST_PERIOD></TEST_PERIOD>\n"), Written<VDtcContinuousParametersWriter>(parameters));
}

// Each optional part alone, in its place around "TEST_PERIOD"; references of
// the in-place elements are written also when empty.
TEST(DtcContinuousParameters, OptionalPartsAlone)
{
    // One row switches on one part. The expected text is split in two because the position
    // matters: a part that moved to the other side of TEST_PERIOD would fail even if its own text
    // were unchanged.
    struct VCase {
        const char* pName;
        // Receives a model whose test period is already set, so a row must leave that period
        // alone.
        std::function<void(NMDX40::VDtcContinuousParameters&)> make;
        std::string before;
        std::string after;
    };
    // Presence, not content, decides for plain text parts: the monitoring cycle and the pass/fail
    // criteria are set to an empty string and still appear with empty text. Collections differ
    // when empty. Aged counts have no wrapper and vanish together with their comment, whereas
    // snapshots and warning indicators leave an empty wrapper. A freeze frame that has only an
    // identifier also vanishes, although it was made.
    const VCase cases[] = {
        {"monitoring cycle", [](auto& p) { p.SetDtcMonitoringCycle(L""); },
         "  <DTC_MONITORING_CYCLE></DTC_MONITORING_CYCLE>\n", ""},
        {"operation cycle", [](auto& p) { p.MakeOperationCycle().SetComment(L"dropped"); },
         "  <OPERATION_CYCLE OP_CYCLE_REF=''/>\n", ""},
        {"test-run criteria", [](auto& p) { p.MakeTestRunCriteria(); }, "  <TEST_RUN_CRITERIA/>\n", ""},
        {"aging counter", [](auto& p) { p.MakeAgingCounter(); }, "", "  <AGING_COUNTER EDR_REF=''/>\n"},
        {"empty aged counts", [](auto& p) { p.MakeAgedCountCollection().SetComment(L"dropped"); }, "", ""},
        {"aged count", [](auto& p) { p.MakeAgedCountCollection().Add(); }, "", "  <AGED_COUNT/>\n"},
        {"FDC increment", [](auto& p) { p.SetFdcIncValue(L"2"); }, "", "  <FDC_INC_VALUE>2</FDC_INC_VALUE>\n"},
        {"FDC decrement", [](auto& p) { p.SetFdcDecValue(L"1"); }, "", "  <FDC_DEC_VALUE>1</FDC_DEC_VALUE>\n"},
        {"pass/fail", [](auto& p) { p.SetFdcPassFailCriteria(L""); }, "",
         "  <FDC_PASS_FAIL_CRITERIA></FDC_PASS_FAIL_CRITERIA>\n"},
        {"fault action", [](auto& p) { p.SetEcuFaultAction(L"off"); }, "", "  <ECU_FAULT_ACTION>off</ECU_FAULT_ACTION>\n"},
        {"fault symptom", [](auto& p) { p.SetFaultSymptom(L"dark"); }, "", "  <FAULT_SYMPTOM>dark</FAULT_SYMPTOM>\n"},
        {"empty snapshots", [](auto& p) { p.MakeSnapshotRecordDataCollection(); }, "",
         "  <SNAPSHOT_PARAMETERS>\n  </SNAPSHOT_PARAMETERS>\n"},
        {"empty freeze frame", [](auto& p) { p.MakeFreezeFrameRecordData().SetId(L"FF"); }, "", ""},
        {"extended data", [](auto& p) { p.MakeExtendedDataParameters(); }, "",
         "  <EXTENDED_DATA_PARAMETERS EDR_REFS=''/>\n"},
        {"empty warning indicators", [](auto& p) { p.MakeWarningIndicatorCollection(); }, "",
         "  <WARNING_INDICATORS_REQUESTED>\n  </WARNING_INDICATORS_REQUESTED>\n"},
        {"special considerations", [](auto& p) { p.SetSpecialConsiderations(L"-"); }, "",
         "  <SPECIAL_CONSIDERATIONS>-</SPECIAL_CONSIDERATIONS>\n"},
    };
    for (const VCase& testCase : cases) {
        // A new model for each row keeps a part made by one row from leaking into the next.
        NMDX40::VDtcContinuousParameters parameters;
        parameters.SetTestPeriod(L"500 ms");
        testCase.make(parameters);
        // For the aging counter, the first half is empty, so the expected text is the period line
        // followed by the AGING_COUNTER line. For the operation cycle it is the other way round.
        // The row name is printed on failure, since the loop gives all rows the same source line.
        EXPECT_EQ(Parameters(testCase.before + kTestPeriod + testCase.after),
                  Written<VDtcContinuousParametersWriter>(parameters))
            << testCase.pName;
    }
}

// A collection's comment and processing instructions have a place in the output only where the
// collection has a wrapper element; they then come first inside it, ahead of the entries.
TEST(DtcContinuousParameters, WrappersCarryTheirCollectionComment)
{
    NMDX40::VDtcContinuousParameters parameters;
    parameters.SetTestPeriod(L"500 ms");
    // No entry is added, which shows that an empty collection still writes its comment.
    parameters.MakeSnapshotRecordDataCollection().SetComment(L"none yet");
    NMDX40::VWarningIndicatorCollection& indicators = parameters.MakeWarningIndicatorCollection();
    indicators.EditProcessingInstructions().Add(L"check", L"lamps");
    indicators.Add().SetWarnRef(L"WI_MIL");
    // Comment lines start in the first column whatever the depth, and the closing mark stands on
    // its own line. Processing instructions do follow the indent, here four spaces. Both details
    // are part of the exact comparison.
    EXPECT_EQ(Parameters(kTestPeriod +
                         "  <SNAPSHOT_PARAMETERS>\n"
                         "<!--none yet\n"
                         "-->\n"
                         "  </SNAPSHOT_PARAMETERS>\n"
                         "  <WARNING_INDICATORS_REQUESTED>\n"
                         "    <?check lamps?>\n"
                         "    <WARNING_INDICATOR WARN_REF='WI_MIL'/>\n"
                         "  </WARNING_INDICATORS_REQUESTED>\n"),
              Written<VDtcContinuousParametersWriter>(parameters));
}

// Pins the rule that decides whether the element exists: a DID list or a description is enough, an
// identifier is not.
TEST(FreezeFrameRecordData, WrittenOnlyWithDidsOrDescriptionAndNeverWithComment)
{
    // The flags select the setters to call, so an unset flag means the part was never touched,
    // which is different from being set to an empty string.
    struct VCase {
        const char* pName;
        bool withId;
        bool withDids;
        bool withDescription;
        std::string expected;
    };
    // The rows cover no content, the identifier alone, each of the two deciding parts alone, and
    // both together. The DIDs row has no identifier and therefore expects a start tag without the
    // ID attribute.
    const VCase cases[] = {
        {"nothing", false, false, false, ""},
        {"identifier only", true, false, false, ""},
        {"description", true, false, true,
         "<FREEZE_FRAME_RECORD_DATA ID='FF'>\n  <DESCRIPTION>first</DESCRIPTION>\n</FREEZE_FRAME_RECORD_DATA>\n"},
        {"DIDs", false, true, false,
         "<FREEZE_FRAME_RECORD_DATA>\n  <DIDS_SUPPORTED_BY_FREEZE_FRAME DID_REFS='D1'/>\n</FREEZE_FRAME_RECORD_DATA>\n"},
        {"both", true, true, true,
         "<FREEZE_FRAME_RECORD_DATA ID='FF'>\n"
         "  <DIDS_SUPPORTED_BY_FREEZE_FRAME DID_REFS='D1'/>\n"
         "  <DESCRIPTION>first</DESCRIPTION>\n"
         "</FREEZE_FRAME_RECORD_DATA>\n"},
    };
    for (const VCase& testCase : cases) {
        NMDX40::VFreezeFrameRecordData data;
        // Comment and instruction are set in every row. In the first two rows the expected output
        // is empty, so they also prove that neither of these can bring the element into being.
        data.SetComment(L"never written");
        data.EditProcessingInstructions().Add(L"never", L"written");
        if (testCase.withId) data.SetId(L"FF");
        if (testCase.withDids) data.MakeDidsSupportedByFreezeFrame().SetDidRefs(L"D1");
        if (testCase.withDescription) data.SetDescription(L"first");
        EXPECT_EQ(testCase.expected, Written<VFreezeFrameRecordDataWriter>(data)) << testCase.pName;
    }
}

// The counterpart to the freeze frame: a default snapshot record is still written, with an empty
// reference attribute and an empty sample count, while the unset identifier and description leave
// no trace.
TEST(SnapshotRecordData, ReferenceAndSamplesAlways)
{
    NMDX40::VSnapshotRecordData data;
    EXPECT_EQ("<SNAPSHOT_RECORD_DATA SNAPSHOT_REF=''>\n"
              "  <SAMPLES_SNAPSHOT_DATA_PER_RECORD></SAMPLES_SNAPSHOT_DATA_PER_RECORD>\n"
              "</SNAPSHOT_RECORD_DATA>\n",
              Written<VSnapshotRecordDataWriter>(data));
}

// These elements hold their text directly. With text they take one line with both tags; without it
// they shrink to a self-closing element that keeps its attributes.
TEST(ContinuousTextElements, AttributesThenTextOrEmptyElement)
{
    struct VCase {
        const char* pName;
        // Each row builds its model and runs its writer inside the function, because the rows use
        // different model and writer types and only the resulting string is common to them.
        std::function<std::string()> write;
        std::string expected;
    };
    const VCase cases[] = {
        {"test-run criteria, text without references",
         [] {
             NMDX40::VTestRunCriteria criteria;
             criteria.SetBaseMember(L"engine running");
             return Written<VTestRunCriteriaWriter>(criteria);
         },
         "<TEST_RUN_CRITERIA>engine running</TEST_RUN_CRITERIA>\n"},
        {"test-run criteria, references without text",
         [] {
             NMDX40::VTestRunCriteria criteria;
             criteria.SetInhibitMask(L"0x01");
             // Set after the mask but written before it, so the attribute order comes from the
             // writer. Set to an empty string, the attribute appears empty; in the row above it
             // was never set and is missing.
             criteria.SetInhibitingDtcRefs(L"");
             return Written<VTestRunCriteriaWriter>(criteria);
         },
         "<TEST_RUN_CRITERIA INHIBITING_DTC_REFS='' INHIBIT_MASK='0x01'/>\n"},
        {"aged count with text",
         [] {
             NMDX40::VAgedCount count;
             count.SetComment(L"dropped");
             count.SetBaseMember(L"255");
             return Written<VAgedCountWriter>(count);
         },
         "<AGED_COUNT>255</AGED_COUNT>\n"},
        {"warning indicator without text",
         [] {
             // Left at its defaults on purpose: WARN_REF is written even when nobody set it,
             // unlike the attributes of the test-run criteria.
             NMDX40::VWarningIndicator indicator;
             return Written<VWarningIndicatorWriter>(indicator);
         },
         "<WARNING_INDICATOR WARN_REF=''/>\n"},
        {"warning indicator with text",
         [] {
             NMDX40::VWarningIndicator indicator;
             indicator.SetWarnRef(L"WI_MIL");
             indicator.SetBaseMember(L"steady");
             return Written<VWarningIndicatorWriter>(indicator);
         },
         "<WARNING_INDICATOR WARN_REF='WI_MIL'>steady</WARNING_INDICATOR>\n"},
    };
    for (const VCase& testCase : cases)
        EXPECT_EQ(testCase.expected, testCase.write()) << testCase.pName;
}

} // namespace
