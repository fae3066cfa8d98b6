/*
 * Checks the XML that the writers for procedures, steps, file references, deviations, notes and
 * dependencies produce. Each test fills a model object, runs a writer inside Written and compares
 * the text with a literal or, for the fully populated procedure, deviation and dependency, with a
 * golden file. Smaller tests pin down single rules: what appears when nothing was set, how numbers
 * are formatted and what happens to enum values out of range. Some objects carry a comment and a
 * processing instruction just to show that neither reaches the output.
 */
#include "WriterTestHelpers.h"

#include "writers/administration/VDepRangeWriter.h"
#include "writers/administration/VDepValueWriter.h"
#include "writers/administration/VDependencyValueWriter.h"
#include "writers/administration/VDependencyWriter.h"
#include "writers/administration/VDeviationWriter.h"
#include "writers/administration/VFileReferenceWriter.h"
#include "writers/administration/VNoteWriter.h"
#include "writers/administration/VProcedureStepWriter.h"
#include "writers/administration/VProcedureWriter.h"

#include <functional>

namespace {

using NAdminTest::Decorate;
using NAdminTest::Written;

const NMDX40::VConstraintYesNo kYes{0};
const NMDX40::VConstraintYesNo kNo{1};

std::string WrittenProcedure(const NMDX40::VProcedure& procedure)
{
    return Written([&] { NRoMDX30Writer::VProcedureWriter().Write(procedure); });
}

TEST(ProcedureWriter, FullyPopulated)
{
    NMDX40::VProcedure procedure;
    Decorate(procedure, L"procedure");
    procedure.SetId(L"PROC_1");
    procedure.SetDepRef(L"DEP_1");
    procedure.SetAudience(L"SUPPLIER OEM");
    procedure.SetName(L"Flash & verify");
    procedure.SetDescription(L"Reprogram the ECU");
    procedure.SetRequiredForService(kYes);
    // 2 is the last valid value and is written as NOT_APPLICABLE, so the two flags differ in this
    // run.
    procedure.SetRequiredForEol(NMDX40::VConstraintYesNo(2));
    NMDX40::VFileReference& reference = procedure.MakeFileReference();
    Decorate(reference, L"never written");
    reference.SetXlinkType(L"simple");
    reference.SetXlinkHref(L"procedures/flash.pdf");
    // The step collection has no element of its own in the output, so its comment and instruction
    // have no place to go. The steps inside it are written one after the other.
    NMDX40::VProcedureStepCollection& steps = procedure.MakeProcedureStep();
    Decorate(steps, L"never written");
    NMDX40::VProcedureStep& first = steps.Add();
    Decorate(first, L"step");
    first.SetId(L"STEP_1");
    first.SetName(L"Unlock");
    first.SetNumber(1);
    first.SetDescription(L"Security access");
    NMDX40::VProcedureStep& second = steps.Add();
    second.SetNumber(0x1F);
    second.SetDescription(L"");
    NTest::ExpectGolden(WrittenProcedure(procedure), "writers/administration/procedure.xml");
}

// Valid values run from 0 to 2. An invalid one removes only its own element and logs one line,
// while the other flag is still written. With 3 and 99 both elements are missing, and the service
// message comes before the EOL one.
TEST(ProcedureWriter, RequiredForValues)
{
    const char kServiceMessage[] = "0: Invalid Enum Value : 'RequiredForService' of type 'ConstraintYesNo'";
    const char kEolMessage[] = "0: Invalid Enum Value : 'RequiredForEol' of type 'ConstraintYesNo'";
    struct VCase {
        unsigned int service;
        unsigned int eol;
        const char* pBody;
        std::vector<std::string> log;
    } cases[] = {
        {0, 1, "  <REQUIRED_FOR_SERVICE>YES</REQUIRED_FOR_SERVICE>\n  <REQUIRED_FOR_EOL>NO</REQUIRED_FOR_EOL>\n", {}},
        {2, 2,
         "  <REQUIRED_FOR_SERVICE>NOT_APPLICABLE</REQUIRED_FOR_SERVICE>\n"
         "  <REQUIRED_FOR_EOL>NOT_APPLICABLE</REQUIRED_FOR_EOL>\n",
         {}},
        {3, 0, "  <REQUIRED_FOR_EOL>YES</REQUIRED_FOR_EOL>\n", {kServiceMessage}},
        {1, 3, "  <REQUIRED_FOR_SERVICE>NO</REQUIRED_FOR_SERVICE>\n", {kEolMessage}},
        {3, 99, "", {kServiceMessage, kEolMessage}},
    };
    for (const VCase& c : cases) {
        NMDX40::VProcedure procedure;
        procedure.SetName(L"P");
        procedure.SetRequiredForService(NMDX40::VConstraintYesNo(c.service));
        procedure.SetRequiredForEol(NMDX40::VConstraintYesNo(c.eol));
        // Made but left unset: the element appears with both attributes empty. It stands after the
        // flags and so also shows that an invalid flag does not stop the writing of what follows.
        procedure.MakeFileReference();
        // Created for each case after the setup, so the lines belong to this write only.
        NTest::VLogCapture log;
        EXPECT_EQ(WrittenProcedure(procedure),
                  std::string("<PROCEDURE>\n  <NAME>P</NAME>\n") + c.pBody +
                      "  <FILE_REFERENCE xlink:type='' xlink:href=''/>\n</PROCEDURE>\n")
            << c.service << "/" << c.eol;
        EXPECT_EQ(log.Lines(), c.log) << c.service << "/" << c.eol;
    }
}

// The flags are never set and come out as YES, the text for value 0. An empty step collection adds
// nothing, not even a wrapping element.
TEST(ProcedureWriter, MinimalAndEmptySteps)
{
    NMDX40::VProcedure procedure;
    procedure.SetName(L"");
    procedure.MakeProcedureStep();
    EXPECT_EQ(WrittenProcedure(procedure),
              "<PROCEDURE>\n  <NAME></NAME>\n  <REQUIRED_FOR_SERVICE>YES</REQUIRED_FOR_SERVICE>\n"
              "  <REQUIRED_FOR_EOL>YES</REQUIRED_FOR_EOL>\n</PROCEDURE>\n");
}

TEST(ProcedureStepAndNote, StepNumberIsHexadecimalNoteNumberDecimal)
{
    // Hexadecimal numbers use upper-case digits and are padded to two places but not cut: 10 gives
    // 0x0A and 300 gives 0x12C. The last case is the largest 32-bit unsigned value, which would
    // come out as -1 in decimal if it were treated as signed.
    struct VCase {
        unsigned int number;
        const char* pHex;
        const char* pDecimal;
    } cases[] = {
        {0, "0x00", "0"},
        {10, "0x0A", "10"},
        {255, "0xFF", "255"},
        {300, "0x12C", "300"},
        {4294967295u, "0xFFFFFFFF", "4294967295"},
    };
    for (const VCase& c : cases) {
        NMDX40::VProcedureStep step;
        step.SetNumber(c.number);
        EXPECT_EQ(Written([&] { NRoMDX30Writer::VProcedureStepWriter().Write(step); }),
                  std::string("<PROCEDURE_STEP>\n  <NUMBER>") + c.pHex +
                      "</NUMBER>\n  <DESCRIPTION></DESCRIPTION>\n</PROCEDURE_STEP>\n");
        NMDX40::VNote note;
        note.SetNumber(c.number);
        EXPECT_EQ(Written([&] { NRoMDX30Writer::VNoteWriter().Write(note); }),
                  std::string("<NOTE>\n  <NUMBER>") + c.pDecimal +
                      "</NUMBER>\n  <ORIGINATOR></ORIGINATOR>\n  <DESCRIPTION></DESCRIPTION>\n</NOTE>\n");
    }
}

// The element has attributes and no body, and the comment and instruction set by Decorate must not
// appear. Attribute values stand in single quotes, so the quote in the file name has to be escaped
// or it would end the value early.
TEST(FileReferenceWriter, WritesTheInPlaceForm)
{
    NMDX40::VFileReference reference;
    Decorate(reference, L"x");
    reference.SetXlinkType(L"simple");
    reference.SetXlinkHref(L"a b's.pdf");
    EXPECT_EQ(Written([&] { NRoMDX30Writer::VFileReferenceWriter().Write(reference); }),
              "<FILE_REFERENCE xlink:type='simple' xlink:href='a b&#39;s.pdf'/>\n");
}

// A deviation comment is written in two forms, as an XML comment after the opening tag and as a
// COMMENT element at the end. The angle brackets in the text run through both.
TEST(DeviationWriter, FullyPopulatedCommentStandsTwice)
{
    NMDX40::VDeviation deviation;
    deviation.SetComment(L"agreed <late>");
    deviation.EditProcessingInstructions().Add(L"pi", L"deviation");
    deviation.SetId(L"DEV_1");
    deviation.SetDeviationNumber(L"7");
    NMDX40::VDate& date = deviation.MakeDate();
    date.SetYear(L"2024");
    date.SetMonth(NMDX40::VMonth(2));
    date.SetDay(L"29");
    deviation.SetDevStatus(L"OPEN");
    NMDX40::VDateApproved& approved = deviation.MakeDateApproved();
    approved.SetYear(L"2024");
    approved.SetMonth(NMDX40::VMonth(3));
    approved.SetDay(L"1");
    deviation.SetDescription(L"Timing relaxed");
    NTest::ExpectGolden(Written([&] { NRoMDX30Writer::VDeviationWriter().Write(deviation); }),
                        "writers/administration/deviation.xml");
}

TEST(DeviationWriter, RequiredPartsOnly)
{
    NMDX40::VDeviation deviation;
    EXPECT_EQ(Written([&] { NRoMDX30Writer::VDeviationWriter().Write(deviation); }),
              "<DEVIATION>\n  <DEVIATION_NUMBER></DEVIATION_NUMBER>\n  <DESCRIPTION></DESCRIPTION>\n</DEVIATION>\n");
    // An empty comment still counts as set: it adds both the XML comment and the COMMENT element,
    // each without text. Before this call neither is written, while number and description are
    // there even when unset.
    deviation.SetComment(L"");
    EXPECT_EQ(Written([&] { NRoMDX30Writer::VDeviationWriter().Write(deviation); }),
              "<DEVIATION>\n<!--\n-->\n  <DEVIATION_NUMBER></DEVIATION_NUMBER>\n  <DESCRIPTION></DESCRIPTION>\n"
              "  <COMMENT></COMMENT>\n</DEVIATION>\n");
}

TEST(NoteWriter, FullyPopulated)
{
    NMDX40::VNote note;
    Decorate(note, L"note");
    note.SetId(L"NOTE_1");
    note.SetNumber(12);
    note.SetName(L"Wake-up");
    NMDX40::VDate& date = note.MakeDate();
    date.SetYear(L"2022");
    // Month 13 is out of range, so the date keeps YEAR and DAY but loses MONTH, and one line is
    // logged. The rest of the note is written in full.
    date.SetMonth(NMDX40::VMonth(13));
    date.SetDay(L"5");
    note.SetOriginator(L"J. Doe");
    note.SetDescription(L"Network wakes on CAN");
    NTest::VLogCapture log;
    EXPECT_EQ(Written([&] { NRoMDX30Writer::VNoteWriter().Write(note); }),
              "<NOTE ID='NOTE_1'>\n<!--note\n-->\n  <?pi note?>\n  <NUMBER>12</NUMBER>\n  <NAME>Wake-up</NAME>\n"
              "  <DATE>\n    <YEAR>2022</YEAR>\n    <DAY>5</DAY>\n  </DATE>\n"
              "  <ORIGINATOR>J. Doe</ORIGINATOR>\n  <DESCRIPTION>Network wakes on CAN</DESCRIPTION>\n</NOTE>\n");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"0: Invalid Enum Value : 'Month' of type 'Month'"}));
}

TEST(DependencyWriter, FullyPopulated)
{
    NMDX40::VDependency dependency;
    Decorate(dependency, L"dependency");
    dependency.SetId(L"DEP_1");
    dependency.SetName(L"Variant");
    dependency.SetDescription(L"Depends on the coding");
    NMDX40::VDependencyValueCollection& values = dependency.MakeDependencyValue();
    Decorate(values, L"never written");
    NMDX40::VDependencyValue& first = values.Add();
    Decorate(first, L"value");
    // Values and ranges share one collection. A value, a range and another value are added in
    // turn, so a writer that grouped them by kind would give a different order.
    NMDX40::VDepValueDepRangeChoiceCollection& choices = first.MakeDepValueDepRangeChoiceCollection();
    Decorate(choices, L"never written");
    NMDX40::VDepValue& value = choices.Add<NMDX40::VDepValue>();
    Decorate(value, L"never written");
    value.SetSubFieldOrCdpRef(L"SF_1");
    value.SetSubstringStart(2);
    value.SetStringLength(3);
    value.SetBaseMember(L"A&B");
    NMDX40::VDepRange& range = choices.Add<NMDX40::VDepRange>();
    Decorate(range, L"range");
    range.SetMinDepValue(L"1");
    range.SetMaxDepValue(L"9");
    choices.Add<NMDX40::VDepValue>().SetSubFieldOrCdpRef(L"SF_2");
    // A second value without any choice collection, so the writer also has to cope with that part
    // being absent.
    values.Add();
    NTest::ExpectGolden(Written([&] { NRoMDX30Writer::VDependencyWriter().Write(dependency); }),
                        "writers/administration/dependency.xml");
}

// ID and NAME are written even when unset, DESCRIPTION only once it is set. A value collection
// that was made but is empty leaves no trace in the output.
TEST(DependencyWriter, WithoutValuesOnlyNameAndDescription)
{
    NMDX40::VDependency dependency;
    EXPECT_EQ(Written([&] { NRoMDX30Writer::VDependencyWriter().Write(dependency); }),
              "<DEPENDENCY ID=''>\n  <NAME></NAME>\n</DEPENDENCY>\n");
    dependency.SetName(L"N");
    dependency.SetDescription(L"D");
    dependency.MakeDependencyValue();
    EXPECT_EQ(Written([&] { NRoMDX30Writer::VDependencyWriter().Write(dependency); }),
              "<DEPENDENCY ID=''>\n  <NAME>N</NAME>\n  <DESCRIPTION>D</DESCRIPTION>\n</DEPENDENCY>\n");
}

TEST(DepValueWriter, AttributesAndText)
{
    // The reference attribute is written in each case, empty if unset. The two numbers depend on
    // having been set, not on their value, so an explicit 0 is written. Without text the element
    // closes itself.
    struct VCase {
        const char* pWhat;
        std::function<void(NMDX40::VDepValue&)> build;
        const char* pExpected;
    } cases[] = {
        {"reference only, empty text", [](NMDX40::VDepValue&) {}, "<DEP_VALUE SUB_FIELD_OR_CDP_REF=''/>\n"},
        {"substring start 0 is still written",
         [](NMDX40::VDepValue& v) {
             v.SetSubFieldOrCdpRef(L"SF");
             v.SetSubstringStart(0);
         },
         "<DEP_VALUE SUB_FIELD_OR_CDP_REF='SF' SUBSTRING_START='0'/>\n"},
        {"string length 0 is still written",
         [](NMDX40::VDepValue& v) {
             v.SetStringLength(0);
             v.SetBaseMember(L"x");
         },
         "<DEP_VALUE SUB_FIELD_OR_CDP_REF='' STRING_LENGTH='0'>x</DEP_VALUE>\n"},
        {"all attributes in order, whatever the set order",
         [](NMDX40::VDepValue& v) {
             // Set back to front as length, start, reference; the attributes must still come out
             // as reference, start, length.
             v.SetStringLength(4294967295u);
             v.SetSubstringStart(1);
             v.SetSubFieldOrCdpRef(L"R");
             v.SetBaseMember(L"<v>");
         },
         "<DEP_VALUE SUB_FIELD_OR_CDP_REF='R' SUBSTRING_START='1' STRING_LENGTH='4294967295'>&lt;v&gt;</DEP_VALUE>\n"},
        {"no comment or processing instructions",
         [](NMDX40::VDepValue& v) {
             Decorate(v, L"x");
             v.SetBaseMember(L"t");
         },
         "<DEP_VALUE SUB_FIELD_OR_CDP_REF=''>t</DEP_VALUE>\n"},
    };
    for (const VCase& c : cases) {
        NMDX40::VDepValue value;
        c.build(value);
        EXPECT_EQ(Written([&] { NRoMDX30Writer::VDepValueWriter().Write(value); }), c.pExpected) << c.pWhat;
    }
}

TEST(DepRangeWriter, NoReferenceAttribute)
{
    NMDX40::VDepRange range;
    // The range accepts a reference, but its element has no attribute for it, so SF must not show
    // up. Both limits are written even when unset.
    range.SetSubFieldOrCdpRef(L"SF");
    EXPECT_EQ(Written([&] { NRoMDX30Writer::VDepRangeWriter().Write(range); }),
              "<DEP_RANGE>\n  <MIN_DEP_VALUE></MIN_DEP_VALUE>\n  <MAX_DEP_VALUE></MAX_DEP_VALUE>\n</DEP_RANGE>\n");
}

TEST(DependencyValueWriter, ChoicesInOrderBothAlternatives)
{
    NMDX40::VDependencyValue dependencyValue;
    NMDX40::VDepValueDepRangeChoiceCollection& choices = dependencyValue.MakeDepValueDepRangeChoiceCollection();
    // One object that is both a value and a range yields both elements, the value first. The casts
    // choose the base that receives each text: v for the value, lo for the range.
    NAdminTest::VValueAndRange& both = choices.Add<NAdminTest::VValueAndRange>();
    static_cast<NMDX40::VDepValue&>(both).SetBaseMember(L"v");
    static_cast<NMDX40::VDepRange&>(both).SetMinDepValue(L"lo");
    // This class answers true to IsDepValue without deriving from VDepValue. Only its DEP_RANGE is
    // expected, so the answer alone must not produce a DEP_VALUE.
    choices.Add<NAdminTest::VRangeClaimingValue>().SetMaxDepValue(L"hi");
    EXPECT_EQ(Written([&] { NRoMDX30Writer::VDependencyValueWriter().Write(dependencyValue); }),
              "<DEPENDENCY_VALUE>\n"
              "  <DEP_VALUE SUB_FIELD_OR_CDP_REF=''>v</DEP_VALUE>\n"
              "  <DEP_RANGE>\n    <MIN_DEP_VALUE>lo</MIN_DEP_VALUE>\n    <MAX_DEP_VALUE></MAX_DEP_VALUE>\n  </DEP_RANGE>\n"
              "  <DEP_RANGE>\n    <MIN_DEP_VALUE></MIN_DEP_VALUE>\n    <MAX_DEP_VALUE>hi</MAX_DEP_VALUE>\n  </DEP_RANGE>\n"
              "</DEPENDENCY_VALUE>\n");
}

} // namespace
