// The DTC container and the members of its supported lists.
#include "writers/dtc/VDiagnosticTroubleCodesWriter.h"
#include "writers/dtc/VDtcFailureTypeWriter.h"
#include "writers/dtc/VDtcOperationCycleWriter.h"
#include "writers/dtc/VDtcSnapshotRecordWriter.h"
#include "writers/dtc/VDtcStatusBitWriter.h"
#include "writers/dtc/VDtcWarningIndicatorWriter.h"

#include "RoMDX40Model/MdxModel.h"
#include "support/WriterCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace NRoMDX30Writer;

namespace {

using NTest::Written;

std::string WrittenCodes(const NMDX40::VDiagnosticTroubleCodes& codes)
{
    return Written<VDiagnosticTroubleCodesWriter>(codes);
}

// The two lists that are written even when the model has nothing for them. The text is already
// indented by one level, so it fits directly into Container.
const std::string kMandatoryLists = "  <DTC_STATUS_BITS_SUPPORTED>\n"
                                    "  </DTC_STATUS_BITS_SUPPORTED>\n"
                                    "  <DTC_FAILURE_TYPES_SUPPORTED>\n"
                                    "  </DTC_FAILURE_TYPES_SUPPORTED>\n";

// Adds no indentation, so the inner text must bring its own, and its last line must end with a
// newline.
std::string Container(const std::string& inner)
{
    return "<DIAGNOSTIC_TROUBLE_CODES>\n" + inner + "</DIAGNOSTIC_TROUBLE_CODES>\n";
}

// Gives each part of the container at least one member, so the golden file fixes the order of all
// parts in one run. The members differ in what they set, which covers optional children both
// present and absent.
TEST(DtcContainer, FullyPopulated)
{
    NMDX40::VDiagnosticTroubleCodes codes;
    codes.SetComment(L"DTCs of the body controller");
    codes.EditProcessingInstructions().Add(L"editor", L"rev='12'");

    NMDX40::VDtcStatusBitCollection& bits = codes.MakeDtcStatusBitCollection();
    bits.SetComment(L"bits of status byte");
    NMDX40::VDtcStatusBit& bit0 = bits.Add();
    bit0.SetId(L"SB0");
    bit0.SetName(L"testFailed");
    bit0.SetNumber(0);
    bit0.SetDescription(L"failed at the last test");
    // Unlike the first bit, this one has neither ID nor description; a status bit leaves both out
    // when they are not set.
    NMDX40::VDtcStatusBit& bit7 = bits.Add();
    bit7.SetName(L"warningIndicatorRequested");
    bit7.SetNumber(7);

    NMDX40::VDtcFailureType& type = codes.MakeDtcFailureTypeCollection().Add();
    type.SetId(L"FT_11");
    type.SetNumber(0x11);
    type.SetDescription(L"circuit short to ground");

    NMDX40::VDtcSnapshotRecord& snapshot = codes.MakeDtcSnapshotRecordCollection().Add();
    snapshot.SetId(L"SR_01");
    snapshot.SetNumber(1);
    snapshot.SetDescription(L"first occurrence");

    codes.SetDtcNumberFreezeFramesSupported(L"2");

    NMDX40::VDtcExtendedDataRecord& record = codes.MakeDtcExtendedDataRecordCollection().Add();
    record.SetId(L"EDR_01");
    record.SetName(L"Occurrence counter");
    record.SetShortname(L"OCC");
    record.SetNumber(0x01);
    record.SetDescription(L"how often the fault occurred");
    record.SetByteSize(1);

    NMDX40::VDtcWarningIndicatorCollection& indicators = codes.MakeDtcWarningIndicatorCollection();
    NMDX40::VDtcWarningIndicator& lamp = indicators.Add();
    lamp.SetId(L"WI_MIL");
    lamp.SetName(L"MIL");
    lamp.SetDescription(L"malfunction indicator lamp");
    // Without a description the indicator leaves the element out instead of writing it empty.
    NMDX40::VDtcWarningIndicator& chime = indicators.Add();
    chime.SetId(L"WI_CHIME");
    chime.SetName(L"Chime");

    NMDX40::VDtcOperationCycleCollection& cycles = codes.MakeDtcOperationCycleCollection();
    NMDX40::VDtcOperationCycle& ignition = cycles.Add();
    ignition.SetId(L"OC_IGN");
    ignition.SetBaseMember(L"Ignition on to ignition off");
    // A cycle without text is written as a self-closing element that carries just its ID.
    cycles.Add().SetId(L"OC_EMPTY");

    NMDX40::VDtcCollection& dtcs = codes.MakeDtc();
    // DTCs have no list element around them, so a comment on their collection has no place in the
    // output.
    dtcs.SetComment(L"never written");
    NMDX40::VDtc& first = dtcs.Add();
    first.SetId(L"DTC_1");
    first.SetNumber(0x9A0111);
    first.SetDescription(L"Lamp circuit");
    NMDX40::VDtc& second = dtcs.Add();
    second.SetNumber(0x0A0000);
    second.SetDescription(L"Supply voltage");

    NTest::ExpectGolden(WrittenCodes(codes), "writers/dtc/diagnostic_trouble_codes.xml");
}

// Nothing is set, which pins down the smallest container: both mandatory lists, each as a pair of
// tags with nothing between.
TEST(DtcContainer, MandatoryListsAreWrittenWhenEmpty)
{
    NMDX40::VDiagnosticTroubleCodes codes;
    EXPECT_EQ(Container(kMandatoryLists), WrittenCodes(codes));
}

// Each optional part, made present but empty, appears in its place and alone.
TEST(DtcContainer, OptionalPartsWrittenOnlyWhenPresent)
{
    // Each case is compared with the whole container text, so a part that showed up unasked would
    // fail it too. Presence counts, not content: an empty freeze-frame string still writes its
    // element. The DTC case expects nothing extra, because an empty DTC collection has no element
    // and its comment is dropped.
    struct VCase {
        const char* pName;
        std::function<void(NMDX40::VDiagnosticTroubleCodes&)> make;
        std::string expected;
    };
    const VCase cases[] = {
        {"snapshots", [](auto& c) { c.MakeDtcSnapshotRecordCollection(); },
         "  <DTC_SNAPSHOT_SUPPORTED>\n  </DTC_SNAPSHOT_SUPPORTED>\n"},
        {"freeze frames", [](auto& c) { c.SetDtcNumberFreezeFramesSupported(L""); },
         "  <DTC_NUMBER_FREEZE_FRAMES_SUPPORTED></DTC_NUMBER_FREEZE_FRAMES_SUPPORTED>\n"},
        {"extended data", [](auto& c) { c.MakeDtcExtendedDataRecordCollection(); },
         "  <DTC_EXTENDED_DATA_RECORDS_SUPPORTED>\n  </DTC_EXTENDED_DATA_RECORDS_SUPPORTED>\n"},
        {"warning indicators", [](auto& c) { c.MakeDtcWarningIndicatorCollection(); },
         "  <DTC_WARNING_INDICATORS_SUPPORTED>\n  </DTC_WARNING_INDICATORS_SUPPORTED>\n"},
        {"operation cycles", [](auto& c) { c.MakeDtcOperationCycleCollection(); },
         "  <DTC_OPERATION_CYCLES_SUPPORTED>\n  </DTC_OPERATION_CYCLES_SUPPORTED>\n"},
        {"no DTCs", [](auto& c) { c.MakeDtc().SetComment(L"empty"); }, ""},
    };
    for (const VCase& testCase : cases) {
        NMDX40::VDiagnosticTroubleCodes codes;
        testCase.make(codes);
        EXPECT_EQ(Container(kMandatoryLists + testCase.expected), WrittenCodes(codes)) << testCase.pName;
    }
}

// The list elements write the comment and the instructions of their collection. The comment starts
// in the first column, while the instruction is indented like a member of the list. The status-bit
// list has neither and stays plain.
TEST(DtcContainer, ListsCarryTheirCollectionComment)
{
    NMDX40::VDiagnosticTroubleCodes codes;
    codes.MakeDtcFailureTypeCollection().SetComment(L"ISO 15031-6");
    codes.MakeDtcOperationCycleCollection().EditProcessingInstructions().Add(L"todo", L"fill");
    EXPECT_EQ(Container("  <DTC_STATUS_BITS_SUPPORTED>\n"
                        "  </DTC_STATUS_BITS_SUPPORTED>\n"
                        "  <DTC_FAILURE_TYPES_SUPPORTED>\n"
                        "<!--ISO 15031-6\n"
                        "-->\n"
                        "  </DTC_FAILURE_TYPES_SUPPORTED>\n"
                        "  <DTC_OPERATION_CYCLES_SUPPORTED>\n"
                        "    <?todo fill?>\n"
                        "  </DTC_OPERATION_CYCLES_SUPPORTED>\n"),
              WrittenCodes(codes));
}

TEST(DtcContainer, DtcsStandDirectlyAfterTheLastListInModelOrder)
{
    NMDX40::VDiagnosticTroubleCodes codes;
    codes.MakeDtcOperationCycleCollection();
    NMDX40::VDtcCollection& dtcs = codes.MakeDtc();
    dtcs.SetComment(L"collection comment");
    dtcs.EditProcessingInstructions().Add(L"collection", L"instruction");
    // The numbers are neither ascending nor descending, so sorted or reversed output would not
    // match.
    for (unsigned int number : {0x30u, 0x10u, 0x20u}) {
        NMDX40::VDtc& dtc = dtcs.Add();
        dtc.SetNumber(number);
    }
    std::string expected = kMandatoryLists + "  <DTC_OPERATION_CYCLES_SUPPORTED>\n  </DTC_OPERATION_CYCLES_SUPPORTED>\n";
    // Only the number was set, yet an empty DESCRIPTION is expected, and no ID attribute. No list
    // tags stand between the operation cycles and the first DTC.
    for (const char* pNumber : {"0x30", "0x10", "0x20"})
        expected += std::string("  <DTC>\n    <NUMBER>") + pNumber +
                    "</NUMBER>\n    <DESCRIPTION></DESCRIPTION>\n  </DTC>\n";
    EXPECT_EQ(Container(expected), WrittenCodes(codes));
}

// Status-bit numbers are bit positions (decimal); failure-type and snapshot
// numbers are bytes (hexadecimal, two digits at least).
TEST(DtcListMembers, NumberFormats)
{
    struct VCase {
        unsigned int number;
        const char* pDecimal;
        const char* pHex;
    };
    // 300 does not fit in a byte and is still written in full as 0x12C: two digits are a minimum,
    // not a limit. 171 has letters as its hexadecimal digits and so checks for upper case, 0xAB.
    const VCase cases[] = {{0, "0", "0x00"}, {7, "7", "0x07"}, {171, "171", "0xAB"}, {300, "300", "0x12C"}};
    for (const VCase& testCase : cases) {
        NMDX40::VDtcStatusBit bit;
        bit.SetName(L"b");
        bit.SetNumber(testCase.number);
        EXPECT_EQ(std::string("<DTC_STATUS_BIT>\n  <NAME>b</NAME>\n  <NUMBER>") + testCase.pDecimal +
                      "</NUMBER>\n</DTC_STATUS_BIT>\n",
                  Written<VDtcStatusBitWriter>(bit));

        // Apart from the number format, failure types and snapshot records differ from status bits
        // in their description: it is written here even though it was never set.
        NMDX40::VDtcFailureType type;
        type.SetId(L"F");
        type.SetNumber(testCase.number);
        EXPECT_EQ(std::string("<DTC_FAILURE_TYPE ID='F'>\n  <NUMBER>") + testCase.pHex +
                      "</NUMBER>\n  <DESCRIPTION></DESCRIPTION>\n</DTC_FAILURE_TYPE>\n",
                  Written<VDtcFailureTypeWriter>(type));

        NMDX40::VDtcSnapshotRecord record;
        record.SetId(L"S");
        record.SetNumber(testCase.number);
        EXPECT_EQ(std::string("<DTC_SNAPSHOT_RECORD ID='S'>\n  <NUMBER>") + testCase.pHex +
                      "</NUMBER>\n  <DESCRIPTION></DESCRIPTION>\n</DTC_SNAPSHOT_RECORD>\n",
                  Written<VDtcSnapshotRecordWriter>(record));
    }
}

// An ID that was never set is written as an empty attribute here, whereas a status bit without one
// has no such attribute. The failure type also writes its unset number as 0x00 and an empty
// description, while the indicator writes only its name.
TEST(DtcListMembers, IdAlwaysWrittenWhereTheModelHasNoHas)
{
    NMDX40::VDtcWarningIndicator indicator;
    EXPECT_EQ("<DTC_WARNING_INDICATOR ID=''>\n  <NAME></NAME>\n</DTC_WARNING_INDICATOR>\n",
              Written<VDtcWarningIndicatorWriter>(indicator));
    NMDX40::VDtcFailureType type;
    EXPECT_EQ("<DTC_FAILURE_TYPE ID=''>\n  <NUMBER>0x00</NUMBER>\n  <DESCRIPTION></DESCRIPTION>\n</DTC_FAILURE_TYPE>\n",
              Written<VDtcFailureTypeWriter>(type));
}

TEST(DtcListMembers, StatusBitWithAllParts)
{
    NMDX40::VDtcStatusBit bit;
    bit.SetId(L"SB3");
    bit.SetName(L"confirmedDTC");
    bit.SetNumber(3);
    // Set to an empty string, which is not the same as unset: the element appears without text,
    // while an unset description gives no element.
    bit.SetDescription(L"");
    bit.SetComment(L"bit 3");
    EXPECT_EQ("<DTC_STATUS_BIT ID='SB3'>\n"
              "<!--bit 3\n"
              "-->\n"
              "  <NAME>confirmedDTC</NAME>\n"
              "  <NUMBER>3</NUMBER>\n"
              "  <DESCRIPTION></DESCRIPTION>\n"
              "</DTC_STATUS_BIT>\n",
              Written<VDtcStatusBitWriter>(bit));
}

// Empty text gives the self-closing form; other text is escaped and placed between the tags on one
// line. The ID is written in both forms.
TEST(DtcOperationCycle, TextElementWithId)
{
    struct VCase {
        const wchar_t* pText;
        std::string expected;
    };
    const VCase cases[] = {
        {L"", "<DTC_OPERATION_CYCLE ID='OC'/>\n"},
        {L"Power & crank", "<DTC_OPERATION_CYCLE ID='OC'>Power &amp; crank</DTC_OPERATION_CYCLE>\n"},
    };
    for (const VCase& testCase : cases) {
        NMDX40::VDtcOperationCycle cycle;
        cycle.SetId(L"OC");
        cycle.SetBaseMember(testCase.pText);
        // A text element carries neither comment nor processing instructions.
        cycle.SetComment(L"dropped");
        // Set for both texts, so the self-closing form is shown to stay without comment and
        // instruction as well.
        cycle.EditProcessingInstructions().Add(L"dropped", L"too");
        EXPECT_EQ(testCase.expected, Written<VDtcOperationCycleWriter>(cycle));
    }
}

} // namespace
