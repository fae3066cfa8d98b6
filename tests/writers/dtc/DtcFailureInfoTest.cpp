// DTCs, their failure information and the extended data records.
#include "writers/dtc/VDtcExtendedDataRecordWriter.h"
#include "writers/dtc/VDtcFailureInfoWriter.h"
#include "writers/dtc/VDtcRoutineFailCriteriaWriter.h"
#include "writers/dtc/VDtcRoutineMonitoringSupportedWriter.h"
#include "writers/dtc/VDtcWriter.h"
#include "writers/dtc/VPossibleCauseWriter.h"

#include "RoMDX40Model/MdxModel.h"
#include "support/WriterCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace NRoMDX30Writer;

namespace {

using NTest::Written;

// The cast lets a test pass numbers the enumeration has no name for, such as 3 or 250. The named
// ones are 0 for YES, 1 for NO and 2 for NOT_APPLICABLE.
NMDX40::VConstraintYesNo YesNo(unsigned int value) { return static_cast<NMDX40::VConstraintYesNo>(value); }

// What a failure info writes when its flag was never set: the default is YES, and the element is
// there all the same. Hence this line appears in most expected texts below.
const std::string kMonitoringYes = "  <DTC_CONTINUOUS_MONITORING_SUPPORTED>YES</DTC_CONTINUOUS_MONITORING_SUPPORTED>\n";

// For an info without attributes, comment or instructions. The inner lines bring their own
// indentation and line ends.
std::string FailureInfo(const std::string& inner) { return "<DTC_FAILURE_INFO>\n" + inner + "</DTC_FAILURE_INFO>\n"; }

// One DTC with two failure infos, the first with nearly every part and the second with hardly any,
// compared as a whole with a golden file. The angle brackets in the description are there because
// XML text has to escape them. The comments on the infos and on the fail criteria have no wrapper
// element to stand in, so they must not show up.
TEST(Dtc, FullyPopulated)
{
    NMDX40::VDtc dtc;
    dtc.SetId(L"DTC_9A0111");
    dtc.SetNumber(0x9A0111);
    dtc.SetDescription(L"Lamp circuit <open>");
    dtc.SetComment(L"from the fault tree");
    dtc.EditProcessingInstructions().Add(L"review", L"done");
    NMDX40::VDtcFailureInfoCollection& infos = dtc.MakeDtcFailureInfo();
    infos.SetComment(L"not written: no wrapper");

    // Filled completely before the next Add on the same collection, as are the criterion and the
    // cause further down, so no reference is used after its collection has grown.
    NMDX40::VDtcFailureInfo& full = infos.Add();
    full.SetId(L"FI_1");
    full.SetDepRef(L"DEP_VARIANT_A");
    full.SetAudience(L"SUPPLIER");
    full.SetComment(L"open load");
    full.SetDescription(L"Open circuit on the lamp output");
    full.MakeDtcFtb().SetFailureRef(L"FT_13");
    full.SetDtcContinuousMonitoringSupported(YesNo(0));
    full.MakeDtcContinuousParameters().SetTestPeriod(L"100 ms");
    NMDX40::VDtcRoutineMonitoringSupported& monitoring = full.MakeDtcRoutineMonitoringSupported();
    monitoring.SetRoutineRefs(L"RID_0201 RID_0202");
    monitoring.SetBaseMember(YesNo(0));
    NMDX40::VDtcRoutineFailCriteriaCollection& criteria = full.MakeDtcRoutineFailCriteria();
    criteria.SetComment(L"not written: no wrapper");
    NMDX40::VDtcRoutineFailCriteria& current = criteria.Add();
    current.SetRoutineRefs(L"RID_0201");
    current.SetBaseMember(L"current < 10 mA");
    criteria.Add().SetRoutineRefs(L"RID_0202");
    NMDX40::VPossibleCauseCollection& causes = full.MakePossibleCauseCollection();
    causes.SetComment(L"workshop hints");
    NMDX40::VPossibleCause& wire = causes.Add();
    wire.SetDescription(L"Broken wire");
    wire.SetTest(L"Measure resistance");
    wire.SetRepair(L"Replace harness");
    causes.Add().SetDescription(L"Lamp defective");
    full.SetEcuConnectorPin(L"X1.12");

    // Sets nothing but the flag, to NOT_APPLICABLE, so the golden file also shows an info with its
    // optional parts left out next to a full one.
    NMDX40::VDtcFailureInfo& bare = infos.Add();
    bare.SetDtcContinuousMonitoringSupported(YesNo(2));

    NTest::ExpectGolden(Written<VDtcWriter>(dtc), "writers/dtc/dtc.xml");
}

// Two digits at least, then only as many as the number needs.
TEST(Dtc, NumberHasNoFurtherLeadingZeros)
{
    struct VCase {
        unsigned int number;
        const char* pText;
    };
    // The values sit where the number of digits changes: 0x05 is padded to two, 0xAB fills two and
    // 0x100 needs three. 0x0ABCDE and 0x0FFFFF have five digits and get no zero to make them six,
    // while 0x100000 is the first with six.
    const VCase cases[] = {{0x05, "0x05"},         {0xAB, "0xAB"},         {0x100, "0x100"},
                           {0x0ABCDE, "0xABCDE"}, {0x0FFFFF, "0xFFFFF"}, {0x100000, "0x100000"},
                           {0xC12345, "0xC12345"}};
    for (const VCase& testCase : cases) {
        NMDX40::VDtc dtc;
        dtc.SetNumber(testCase.number);
        // The description was never set and is still written as an empty element, whereas the
        // missing ID leaves no attribute behind.
        EXPECT_EQ(std::string("<DTC>\n  <NUMBER>") + testCase.pText + "</NUMBER>\n  <DESCRIPTION></DESCRIPTION>\n</DTC>\n",
                  Written<VDtcWriter>(dtc))
            << testCase.number;
    }
}

// A comment set to empty text is not the same as no comment: it is written, as an opening and a
// closing mark on two lines. The comment starts at the margin, the processing instruction after it
// is indented like a child, and both come before the monitoring flag.
TEST(DtcFailureInfo, WithoutOptionalPartsKeepsCommentInstructionsAndMonitoringFlag)
{
    NMDX40::VDtcFailureInfo info;
    info.SetComment(L"");
    info.EditProcessingInstructions().Add(L"pi", L"1");
    EXPECT_EQ("<DTC_FAILURE_INFO>\n"
              "<!--\n"
              "-->\n"
              "  <?pi 1?>\n" +
                  kMonitoringYes + "</DTC_FAILURE_INFO>\n",
              Written<VDtcFailureInfoWriter>(info));
}

// The order is that of the writer, not of the setters: AUDIENCE is set first and comes out last,
// and DEP_REF, set later still, goes between the two. Values stand in single quotes, so the
// apostrophe in "D'1" has to become &#39; or it would end the attribute.
TEST(DtcFailureInfo, AttributesInOrderEachOnlyWhenPresent)
{
    NMDX40::VDtcFailureInfo info;
    info.SetAudience(L"OEM");
    info.SetId(L"FI");
    EXPECT_EQ("<DTC_FAILURE_INFO ID='FI' AUDIENCE='OEM'>\n" + kMonitoringYes + "</DTC_FAILURE_INFO>\n",
              Written<VDtcFailureInfoWriter>(info));
    info.SetDepRef(L"D'1");
    EXPECT_EQ("<DTC_FAILURE_INFO ID='FI' DEP_REF='D&#39;1' AUDIENCE='OEM'>\n" + kMonitoringYes +
                  "</DTC_FAILURE_INFO>\n",
              Written<VDtcFailureInfoWriter>(info));
}

// 2 is the last valid value. With 3 the whole element is dropped and one line is logged, while the
// rest of the failure info is still written. The routine monitoring element treats the same bad
// value differently: there the tags stay and the text is lost.
TEST(DtcFailureInfo, ContinuousMonitoringFlagBound)
{
    struct VCase {
        unsigned int value;
        std::string expected;
        std::vector<std::string> log;
    };
    const VCase cases[] = {
        {1, FailureInfo("  <DTC_CONTINUOUS_MONITORING_SUPPORTED>NO</DTC_CONTINUOUS_MONITORING_SUPPORTED>\n"), {}},
        {2,
         FailureInfo("  <DTC_CONTINUOUS_MONITORING_SUPPORTED>NOT_APPLICABLE</DTC_CONTINUOUS_MONITORING_SUPPORTED>\n"),
         {}},
        {3,
         FailureInfo(""),
         {"0: Invalid Enum Value : 'DtcContinuousMonitoringSupported' of type 'ConstraintYesNo'"}},
    };
    for (const VCase& testCase : cases) {
        NMDX40::VDtcFailureInfo info;
        info.SetDtcContinuousMonitoringSupported(YesNo(testCase.value));
        // Starts after the setters and right before the write, so the lines compared are those of
        // the writer.
        NTest::VLogCapture log;
        EXPECT_EQ(testCase.expected, Written<VDtcFailureInfoWriter>(info)) << testCase.value;
        EXPECT_EQ(testCase.log, log.Lines()) << testCase.value;
    }
}

// The reference is written even when it is set to empty text, and the element is closed in its
// start tag in both cases. A comment on it is dropped. It stands before the monitoring flag.
TEST(DtcFailureInfo, FtbIsAlwaysAnEmptyElementWithItsReference)
{
    for (const wchar_t* pRef : {L"", L"FT_01"}) {
        NMDX40::VDtcFailureInfo info;
        NMDX40::VDtcFtb& ftb = info.MakeDtcFtb();
        ftb.SetFailureRef(pRef);
        ftb.SetComment(L"not written");
        EXPECT_EQ(FailureInfo("  <DTC_FTB FAILURE_REF='" + NTest::Utf8(pRef) + "'/>\n" + kMonitoringYes),
                  Written<VDtcFailureInfoWriter>(info));
    }
}

// Whether the collection exists decides about the wrapper, not how many causes it holds: one made
// and left empty gives the start and end tag with nothing between them.
TEST(DtcFailureInfo, PresentButEmptyPossibleCausesGiveAnEmptyWrapper)
{
    NMDX40::VDtcFailureInfo info;
    info.MakePossibleCauseCollection();
    EXPECT_EQ(FailureInfo(kMonitoringYes + "  <FAULT_REPAIR_INFORMATION>\n  </FAULT_REPAIR_INFORMATION>\n"),
              Written<VDtcFailureInfoWriter>(info));
}

// The opposite of the possible causes: the criteria stand directly in the failure info without a
// wrapper, so an empty collection leaves no trace, and its comment is lost with it. The result
// equals that of an info without the collection.
TEST(DtcFailureInfo, EmptyRoutineFailCriteriaCollectionWritesNothing)
{
    NMDX40::VDtcFailureInfo info;
    info.MakeDtcRoutineFailCriteria().SetComment(L"no wrapper to hold it");
    EXPECT_EQ(FailureInfo(kMonitoringYes), Written<VDtcFailureInfoWriter>(info));
}

// The children after the monitoring flag, each present, in their order: the
// continuous parameters, the routine monitoring and its fail criteria, the
// repair information, the connector pin and, last, the implementation
// status (which no golden file of this folder has).
TEST(DtcFailureInfo, LastChildrenInTheirOrder)
{
    NMDX40::VDtcFailureInfo info;
    info.MakeDtcContinuousParameters().SetTestPeriod(L"10 ms");
    info.MakeDtcRoutineMonitoringSupported().SetBaseMember(YesNo(1));
    info.MakeDtcRoutineFailCriteria().Add().SetRoutineRefs(L"RID_1");
    info.MakePossibleCauseCollection().Add().SetDescription(L"Fuse");
    info.SetEcuConnectorPin(L"X1.4");
    info.MakeImplementationStatus().SetMilestone(L"B1");
    // The two elements named in the list have writers with tests of their own. They stand as a
    // name in square brackets in the expected text, so this test checks their place among the
    // other children and not their content.
    NTest::ExpectWithDelegated(Written<VDtcFailureInfoWriter>(info),
                               FailureInfo(kMonitoringYes +
                                           "  [DTC_CONTINUOUS_PARAMETERS]\n"
                                           "  <DTC_ROUTINE_MONITORING_SUPPORTED>NO</DTC_ROUTINE_MONITORING_SUPPORTED>\n"
                                           "  <DTC_ROUTINE_FAIL_CRITERIA ROUTINE_REFS='RID_1'/>\n"
                                           "  <FAULT_REPAIR_INFORMATION>\n"
                                           "    <POSSIBLE_CAUSE>\n"
                                           "      <DESCRIPTION>Fuse</DESCRIPTION>\n"
                                           "    </POSSIBLE_CAUSE>\n"
                                           "  </FAULT_REPAIR_INFORMATION>\n"
                                           "  <ECU_CONNECTOR_PIN>X1.4</ECU_CONNECTOR_PIN>\n"
                                           "  [IMPLEMENTATION_STATUS]\n"),
                               {"DTC_CONTINUOUS_PARAMETERS", "IMPLEMENTATION_STATUS"});
}

// ROUTINE_REFS appears only when it was set, and a comment on the element is not written in any of
// the cases. Values past 2 are tried right at the bound and far beyond it, with 3 and 250.
TEST(DtcRoutineMonitoring, ValueTextAndBound)
{
    struct VCase {
        bool withRefs;
        unsigned int value;
        std::string expected;
        std::vector<std::string> log;
    };
    // The message is the same for 3 and for 250: it names the member and its type, not the bad
    // value.
    const std::string kMessage = "0: Invalid Enum Value : 'BaseMember' of type 'ConstraintYesNo'";
    const VCase cases[] = {
        {true, 0, "<DTC_ROUTINE_MONITORING_SUPPORTED ROUTINE_REFS='R1 R2'>YES</DTC_ROUTINE_MONITORING_SUPPORTED>\n", {}},
        {false, 2, "<DTC_ROUTINE_MONITORING_SUPPORTED>NOT_APPLICABLE</DTC_ROUTINE_MONITORING_SUPPORTED>\n", {}},
        // The mapper names invalid values too, so the element keeps its end
        // tag and loses only its text.
        {true, 3, "<DTC_ROUTINE_MONITORING_SUPPORTED ROUTINE_REFS='R1 R2'></DTC_ROUTINE_MONITORING_SUPPORTED>\n",
         {kMessage}},
        {false, 250, "<DTC_ROUTINE_MONITORING_SUPPORTED></DTC_ROUTINE_MONITORING_SUPPORTED>\n", {kMessage}},
    };
    for (const VCase& testCase : cases) {
        NMDX40::VDtcRoutineMonitoringSupported monitoring;
        // Left unset, not set to empty text, in the rows that expect no attribute.
        if (testCase.withRefs) monitoring.SetRoutineRefs(L"R1 R2");
        monitoring.SetBaseMember(YesNo(testCase.value));
        monitoring.SetComment(L"not written");
        NTest::VLogCapture log;
        EXPECT_EQ(testCase.expected, Written<VDtcRoutineMonitoringSupportedWriter>(monitoring)) << testCase.value;
        EXPECT_EQ(testCase.log, log.Lines()) << testCase.value;
    }
}

// Empty text closes the element in its start tag, and the attribute has to survive that form too.
// References set to empty text are still written, as ROUTINE_REFS=''. In the last row the ">" of
// the text is escaped to &gt;. The comment set on each criterion does not appear.
TEST(DtcRoutineFailCriteria, RoutineRefsAlsoOnTheEmptyElement)
{
    struct VCase {
        const wchar_t* pRefs;
        const wchar_t* pText;
        std::string expected;
    };
    const VCase cases[] = {
        {L"RID_1", L"", "<DTC_ROUTINE_FAIL_CRITERIA ROUTINE_REFS='RID_1'/>\n"},
        {L"", L"", "<DTC_ROUTINE_FAIL_CRITERIA ROUTINE_REFS=''/>\n"},
        {L"RID_1", L"U > 16 V", "<DTC_ROUTINE_FAIL_CRITERIA ROUTINE_REFS='RID_1'>U &gt; 16 V</DTC_ROUTINE_FAIL_CRITERIA>\n"},
    };
    for (const VCase& testCase : cases) {
        NMDX40::VDtcRoutineFailCriteria criterion;
        criterion.SetRoutineRefs(testCase.pRefs);
        criterion.SetBaseMember(testCase.pText);
        criterion.SetComment(L"not written");
        EXPECT_EQ(testCase.expected, Written<VDtcRoutineFailCriteriaWriter>(criterion));
    }
}

// One object is written twice. At first nothing is set and the description alone comes out, as an
// empty element. After the repair is set it follows the description, with no empty TEST between
// them.
TEST(PossibleCause, DescriptionAlwaysTestAndRepairWhenPresent)
{
    NMDX40::VPossibleCause cause;
    EXPECT_EQ("<POSSIBLE_CAUSE>\n  <DESCRIPTION></DESCRIPTION>\n</POSSIBLE_CAUSE>\n", Written<VPossibleCauseWriter>(cause));
    cause.SetRepair(L"Replace fuse");
    EXPECT_EQ("<POSSIBLE_CAUSE>\n  <DESCRIPTION></DESCRIPTION>\n  <REPAIR>Replace fuse</REPAIR>\n</POSSIBLE_CAUSE>\n",
              Written<VPossibleCauseWriter>(cause));
}

// The number comes out in hexadecimal with its prefix, 0x20, the byte size as a plain number. The
// comment precedes the children, its text directly after the opening mark and the closing mark on
// a line of its own.
TEST(DtcExtendedDataRecord, FullyPopulated)
{
    NMDX40::VDtcExtendedDataRecord record;
    record.SetId(L"EDR_20");
    record.SetName(L"Aging");
    record.SetShortname(L"AGE");
    record.SetNumber(0x20);
    record.SetDescription(L"cycles since last failure");
    record.SetByteSize(2);
    record.SetComment(L"per ISO 14229-1");
    EXPECT_EQ("<DTC_EXTENDED_DATA_RECORD ID='EDR_20'>\n"
              "<!--per ISO 14229-1\n"
              "-->\n"
              "  <NAME>Aging</NAME>\n"
              "  <SHORTNAME>AGE</SHORTNAME>\n"
              "  <NUMBER>0x20</NUMBER>\n"
              "  <DESCRIPTION>cycles since last failure</DESCRIPTION>\n"
              "  <BYTE_SIZE>2</BYTE_SIZE>\n"
              "</DTC_EXTENDED_DATA_RECORD>\n",
              Written<VDtcExtendedDataRecordWriter>(record));
}

// An ID never set is still written, as ID='', where a failure info leaves the attribute out. The
// byte size appears as 0. Name, short name and description are omitted when unset, unlike the
// description of a DTC. 0x1FF has three digits and gets no padding.
TEST(DtcExtendedDataRecord, IdNumberAndByteSizeAlways)
{
    NMDX40::VDtcExtendedDataRecord record;
    record.SetNumber(0x1FF);
    EXPECT_EQ("<DTC_EXTENDED_DATA_RECORD ID=''>\n"
              "  <NUMBER>0x1FF</NUMBER>\n"
              "  <BYTE_SIZE>0</BYTE_SIZE>\n"
              "</DTC_EXTENDED_DATA_RECORD>\n",
              Written<VDtcExtendedDataRecordWriter>(record));
}

} // namespace
