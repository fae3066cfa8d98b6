/*
 * Checks which parts of a model the downgrade check reports as lost, where and in what words. A
 * builder fills an empty model, CheckDowngrade turns it into a list of findings, and that list is
 * compared in order with expected kinds and paths. The same table of builders is run again under
 * growing limits, where a limited list must be a prefix of the unlimited one. The remaining tests
 * fix the texts made from findings, as warning lines and as JSON, and that writing a model leaves
 * its findings as they were.
 */
#include "report/ReportFixtures.h"

#include "report/VDowngradeObserver.h"
#include "RoMDX30Writer/DowngradeReport.h"
#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using NRoMDX30Writer::FindingKind;
using NRoMDX30Writer::VFinding;
using namespace NReportTest;

// What a table row fixes about a finding. The message is left out, so rewording one does not touch
// the table; messages are compared in the golden file and in the limit test.
struct VExpected {
    FindingKind kind;
    std::string path;
};

// Takes the expectation on the left and the finding on the right, and ignores the message;
// operands in the other order would need an overload of their own before C++20.
bool operator==(const VExpected& expected, const VFinding& finding)
{
    return expected.kind == finding.kind && expected.path == finding.path;
}

// Gives one line per finding with kind, path and message, and an empty string for an empty list.
// It serves as failure output and also as the form in which the limit test compares lists, so
// dropping a part here would weaken that test.
std::string Describe(const std::vector<VFinding>& findings)
{
    std::string text;
    for (const VFinding& finding : findings)
        text += std::string(NRoMDX30Writer::FindingKindName(finding.kind)) + " at " + finding.path + ": " +
                finding.message + "\n";
    return text;
}

// One row of the table. The builder receives a model whose version is already "3.0"; the expected
// findings stand in the order in which the check must return them, and an empty list means that
// the check must stay silent.
struct VCase {
    const char* pName;
    std::function<void(NMDX40::VMdx&)> build;
    std::vector<VExpected> expected;
};

// A path step shows the ID where the element has one, else, for an element of a collection, its
// position counted from 1. These strings must stay above kCases: the table joins them while it is
// initialised, and objects of one source file are initialised in the order of their definitions.
const std::string kDid = "MDX › ECU_DATA › DATA_IDENTIFIERS › DID[ID=did_speed]";
const std::string kServices = "MDX › PROTOCOL › APPLICATION_LAYER › SERVICES_SUPPORTED";
const std::string kRoutine = "MDX › ECU_DATA › ROUTINE_IDENTIFIERS › ROUTINE[ID=rt_erase]";
// The DTC is named by its ID, but its failure info has none and so appears as [1], the first of
// its collection.
const std::string kFailureInfo =
    "MDX › ECU_DATA › DIAGNOSTIC_TROUBLE_CODES › DTC[ID=dtc_lamp] › DTC_FAILURE_INFO[1]";

// Each kind of finding, from the smallest model that shows it.
const VCase kCases[] = {
    {"CommentOnDidAccessParameters",
     [](NMDX40::VMdx& model) { AddDid(model, L"did_speed").MakeAccessParameters().SetComment(L"read only"); },
     {{FindingKind::CommentDropped, kDid + " › DID_ACCESS_PARAMETERS"}}},
    {"CommentOnTextElement",
     [](NMDX40::VMdx& model) {
         // The expected ECU_NAME[2] holds only if the second MakeEcuNameCollection call returns
         // the collection that the first one made, instead of starting a new one.
         model.MakeAdministration().MakeEcuNameCollection().Add().SetName(L"BCM");
         model.MakeAdministration().MakeEcuNameCollection().Add().SetComment(L"second name");
     },
     {{FindingKind::CommentDropped, "MDX › ADMINISTRATION › ECU_NAME[2]"}}},
    {"InstructionsOnTimingValue",
     [](NMDX40::VMdx& model) {
         NMDX40::VApplicationLayerTimingParameters& timing =
             model.MakeProtocol().MakeApplicationLayer().MakeApplicationLayerTimingParameters();
         // The first value carries nothing and only moves the marked one to position 2, so a path
         // that always said [1] would fail.
         timing.MakeP2Max().Add();
         timing.MakeP2Max().Add().EditProcessingInstructions().Add(L"tool", L"keep");
     },
     {{FindingKind::ProcessingInstructionsDropped,
       "MDX › PROTOCOL › APPLICATION_LAYER › APPLICATION_LAYER_TIMING_PARAMETERS › P2_MAX[2]"}}},
    {"InstructionsOnImplementationStatusKeepItsComment",
     [](NMDX40::VMdx& model) {
         // Both a comment and an instruction are set, but only the instruction may be reported:
         // here the comment survives, so a CommentDropped finding would be wrong.
         NMDX40::VImplementationStatus& status = AddService(model, L"svc_read").MakeImplementationStatus();
         status.SetComment(L"becomes a COMMENT element");
         status.EditProcessingInstructions().Add(L"tool", L"");
     },
     {{FindingKind::ProcessingInstructionsDropped, kServices + " › SERVICE[ID=svc_read] › IMPLEMENTATION_STATUS"}}},
    {"CommentOfUnwrappedCollection",
     [](NMDX40::VMdx& model) { AddDid(model, L"did_speed").MakeSubField().SetComment(L"two fields"); },
     {{FindingKind::CommentDropped, kDid}}},
    {"CommentOfEnumerationMembers",
     [](NMDX40::VMdx& model) {
         // This collection has a path step of its own, ENUMERATED_PARAMETERS. The SUB_FIELD
         // collection in the row above has none, so its comment is reported at the DID that owns
         // it.
         AddDid(model, L"did_speed")
             .MakeSubField()
             .Add()
             .MakeDataDefiniton()
             .MakeParameterTypeChoice<NMDX40::VEnumMemberCollection>()
             .SetComment(L"states");
     },
     {{FindingKind::CommentDropped, kDid + " › SUB_FIELD[1] › DATA_DEFINITION › ENUMERATED_PARAMETERS"}}},
    {"ServiceParametersAfterTheFirstKind",
     [](NMDX40::VMdx& model) {
         // Three kinds of parameters give two findings, one for each kind after the first. Both
         // have the path of the service, so the row also shows that equal kind and path are not
         // merged.
         NMDX40::VService& service = AddService(model, L"svc_read");
         service.MakeService22SpecificParametersCollection().Add();
         service.MakeService2fSpecificParametersCollection().Add();
         service.MakeService3dSpecificParametersCollection().Add();
     },
     {{FindingKind::ServiceParametersDropped, kServices + " › SERVICE[ID=svc_read]"},
      {FindingKind::ServiceParametersDropped, kServices + " › SERVICE[ID=svc_read]"}}},
    {"RangesWithUncontrollableValues",
     [](NMDX40::VMdx& model) {
         NMDX40::VSubFieldCollection& fields = AddDid(model, L"did_speed").MakeSubField();
         fields.Add();
         // The second field, so that the path must end in SUB_FIELD[2]; the empty first one must
         // give no finding.
         NMDX40::VSubField& field = fields.Add();
         field.MakeNumericRanges().MakeReadRange().Add();
         // The name matches no element of the model, yet the row expects no DanglingReference,
         // only the one finding for the clash of ranges and uncontrollable values.
         field.MakeUncontrollableEnumValues().SetEnumRefs(L"nowhere");
     },
     {{FindingKind::RangesAndUncontrollableValuesDropped, kDid + " › SUB_FIELD[2]"}}},
    {"FixedBytesWithBothForms",
     [](NMDX40::VMdx& model) {
         // With encrypted bytes and a byte list both present, it is the list that is reported as
         // dropped, once for the whole list and not per byte.
         NMDX40::VFixedBytes& bytes = model.MakeEcuData().MakeSecurityData().MakeFixedBytes().Add();
         bytes.SetId(L"fb_seed");
         bytes.SetEncryptedBytes(L"9F3A");
         bytes.MakeFixedBytes().Add().SetValue(1);
     },
     {{FindingKind::FixedByteListDropped, "MDX › ECU_DATA › SECURITY_DATA › FIXED_BYTES[ID=fb_seed]"}}},
    {"SubfunctionNameWithoutNumber",
     [](NMDX40::VMdx& model) {
         NMDX40::VSubfunctionParameter& parameter =
             AddService(model, L"svc_session").MakeSubfunctionsSupported().MakeSubfunctionParameter().Add();
         parameter.SetId(L"sf_default");
         parameter.SetName(L"default");
     },
     {{FindingKind::SubfunctionNameOrNumberDropped,
       kServices + " › SERVICE[ID=svc_session] › SUBFUNCTIONS_SUPPORTED › SUBFUNCTION_PARAMETER[ID=sf_default]"}}},
    {"SubfunctionNumberWithoutName",
     [](NMDX40::VMdx& model) {
         NMDX40::VSubfunctionParameter& parameter =
             AddService(model, L"svc_session").MakeSubfunctionsSupported().MakeSubfunctionParameter().Add();
         parameter.SetId(L"sf_default");
         // The number is set without a name, the reverse of the row above, and gives the same kind
         // of finding. The description adds none of its own.
         parameter.SetNumber(1);
         parameter.SetDescription(L"kept");
     },
     {{FindingKind::SubfunctionNameOrNumberDropped,
       kServices + " › SERVICE[ID=svc_session] › SUBFUNCTIONS_SUPPORTED › SUBFUNCTION_PARAMETER[ID=sf_default]"}}},
    {"EmptyStopParameters",
     [](NMDX40::VMdx& model) { AddRoutine(model, L"rt_erase").MakeRoutineStopParameters(); },
     {{FindingKind::EmptyElementDropped, kRoutine + " › ROUTINE_STOP_PARAMETERS"}}},
    {"RequestResultsWithoutResponse",
     [](NMDX40::VMdx& model) {
         NMDX40::VRoutineRequestResultsParameters& results =
             AddRoutine(model, L"rt_erase").MakeRoutineRequestResultsParameters();
         // Neither the ID nor the comment saves the element from being dropped. The comment goes
         // with it and gets no second finding, while the ID still shows in the path.
         results.SetId(L"rr_erase");
         results.SetComment(L"lost with it");
     },
     {{FindingKind::EmptyElementDropped, kRoutine + " › ROUTINE_REQUEST_RESULTS_PARAMETERS[ID=rr_erase]"}}},
    {"FreezeFrameWithOnlyAnId",
     [](NMDX40::VMdx& model) {
         // An ID alone does not count as content, so the record is reported as empty.
         AddFailureInfo(model, L"dtc_lamp").MakeDtcContinuousParameters().MakeFreezeFrameRecordData().SetId(L"ff_lamp");
     },
     {{FindingKind::EmptyElementDropped,
       kFailureInfo + " › DTC_CONTINUOUS_PARAMETERS › FREEZE_FRAME_RECORD_DATA[ID=ff_lamp]"}}},
    {"FreezeFrameWrittenWithoutItsComment",
     [](NMDX40::VMdx& model) {
         NMDX40::VFreezeFrameRecordData& frame =
             AddFailureInfo(model, L"dtc_lamp").MakeDtcContinuousParameters().MakeFreezeFrameRecordData();
         // The description makes the record worth writing. Its comment is therefore reported by
         // itself, unlike in the request results row, where the whole element goes.
         frame.SetDescription(L"speed at failure");
         frame.SetComment(L"not in 3.0");
     },
     {{FindingKind::CommentDropped, kFailureInfo + " › DTC_CONTINUOUS_PARAMETERS › FREEZE_FRAME_RECORD_DATA"}}},
    {"ConfigurationDataWithoutFamilies",
     [](NMDX40::VMdx& model) { model.MakeEcuData().MakeConfigurationData(); },
     {{FindingKind::EmptyElementDropped, "MDX › ECU_DATA › CONFIGURATION_DATA"}}},
    {"NumericRangesWithoutKinds",
     [](NMDX40::VMdx& model) { AddDid(model, L"did_speed").MakeSubField().Add().MakeNumericRanges(); },
     {{FindingKind::EmptyElementDropped, kDid + " › SUB_FIELD[1] › NUMERIC_RANGES"}}},
    {"MemoryAccessWithoutKinds",
     [](NMDX40::VMdx& model) { model.MakeEcuData().MakeMemoryAreaCollection().Add().MakeAccessParameters(); },
     {{FindingKind::EmptyElementDropped, "MDX › ECU_DATA › MEMORY_AREAS › MEMORY_AREA[1] › MEMORY_ACCESS_PARAMETERS"}}},
    {"ReferenceOfDependencyRange",
     [](NMDX40::VMdx& model) {
         NMDX40::VDependency& dependency = model.MakeDependencyCollection().Add();
         dependency.SetId(L"dep_variant");
         dependency.MakeDependencyValue()
             .Add()
             .MakeDepValueDepRangeChoiceCollection()
             .Add<NMDX40::VDepRange>()
             .SetSubFieldOrCdpRef(L"sf_variant");
     },
     {{FindingKind::AttributeDropped, "MDX › DEPENDENCIES › DEPENDENCY[ID=dep_variant] › DEPENDENCY_VALUE[1] › DEP_RANGE[1]"}}},
    {"InvalidDidType",
     [](NMDX40::VMdx& model) { AddDid(model, L"did_speed").SetDidType(NMDX40::VDidType(5)); },
     {{FindingKind::InvalidValueDropped, kDid}}},
    {"InvalidMonthOfNote",
     [](NMDX40::VMdx& model) { model.MakeNoteCollection().Add().MakeDate().SetMonth(NMDX40::VMonth(13)); },
     {{FindingKind::InvalidValueDropped, "MDX › NOTES › NOTE[1] › DATE"}}},
    {"InvalidFlagValue",
     [](NMDX40::VMdx& model) {
         // The cast puts a value into the enumeration that it does not define, as with 5 for the
         // DID type and 13 for the month above. The finding is placed at the element that holds
         // the value.
         AddService(model, L"svc_read").MakePhysicalAddressingSupported().SetBaseMember(NMDX40::VConstraintYesNo(3));
     },
     {{FindingKind::InvalidValueDropped, kServices + " › SERVICE[ID=svc_read] › PHYSICAL_ADDRESSING_SUPPORTED"}}},
    {"ReferenceToNothing",
     [](NMDX40::VMdx& model) {
         AddService(model, L"svc_read");
         NMDX40::VReadable& readable = AddDid(model, L"did_speed").MakeAccessParameters().MakeReadable();
         // The list is split at blanks and tabs, and the blanks at both ends must not yield empty
         // names. Of the two names svc_read exists, which leaves svc_gone as the single finding.
         readable.SetServiceRefs(L" svc_read\tsvc_gone  ");
     },
     {{FindingKind::DanglingReference, kDid + " › DID_ACCESS_PARAMETERS › READABLE"}}},
    {"ReferencesToNothingInDocumentOrder",
     [](NMDX40::VMdx& model) {
         // Whether a reference dangles is known only when all IDs have been seen, while the
         // comment below is known at once. The expected list demands document order all the same:
         // service, comment, then the two READABLE elements.
         AddService(model, L"svc_read").SetSessionRefs(L"ses_gone");
         NMDX40::VDidAccessParameters& access = AddDid(model, L"did_speed").MakeAccessParameters();
         access.SetComment(L"between the two");
         access.MakeReadable().SetServiceRefs(L"svc_gone svc_read");
         // The same missing name as at did_speed, and it must be reported again, since a finding
         // belongs to the place of the reference and not to the missing ID.
         AddDid(model, L"did_voltage").MakeAccessParameters().MakeReadable().SetServiceRefs(L"svc_gone");
     },
     {{FindingKind::DanglingReference, kServices + " › SERVICE[ID=svc_read]"},
      {FindingKind::CommentDropped, kDid + " › DID_ACCESS_PARAMETERS"},
      {FindingKind::DanglingReference, kDid + " › DID_ACCESS_PARAMETERS › READABLE"},
      {FindingKind::DanglingReference,
       "MDX › ECU_DATA › DATA_IDENTIFIERS › DID[ID=did_voltage] › DID_ACCESS_PARAMETERS › READABLE"}}},
    {"OnlyReferencesToNothing",
     [](NMDX40::VMdx& model) {
         AddService(model, L"svc_read").SetSessionRefs(L"ses_gone");
         AddService(model, L"svc_write").SetSessionRefs(L"ses_gone");
     },
     {{FindingKind::DanglingReference, kServices + " › SERVICE[ID=svc_read]"},
      {FindingKind::DanglingReference, kServices + " › SERVICE[ID=svc_write]"}}},
    {"ReferenceToLaterElement",
     [](NMDX40::VMdx& model) {
         // The reference is set before its target exists, and the row expects no finding: judging
         // a reference as soon as it is met would wrongly report dep_variant.
         AddService(model, L"svc_read").SetDepRef(L"dep_variant");
         model.MakeDependencyCollection().Add().SetId(L"dep_variant");
     },
     {}},
    {"DuplicateIdShowsPlaces",
     [](NMDX40::VMdx& model) {
         // The third session repeats the ID of the first. The later one is reported, and by
         // position, SESSION[3], because [ID=ses_default] would fit two elements.
         NMDX40::VSessionCollection& sessions = model.MakeProtocol().MakeApplicationLayer().MakeSessionCollection();
         sessions.Add().SetId(L"ses_default");
         sessions.Add().SetId(L"ses_extended");
         sessions.Add().SetId(L"ses_default");
     },
     {{FindingKind::DuplicateId, "MDX › PROTOCOL › APPLICATION_LAYER › SESSIONS_SUPPORTED › SESSION[3]"}}},
    {"VersionOfAnotherEdition", [](NMDX40::VMdx& model) { model.SetVersion(L"4.0"); },
     {{FindingKind::VersionMismatch, "MDX"}}},
    {"EmptyVersion", [](NMDX40::VMdx& model) { model.SetVersion(L""); }, {{FindingKind::VersionMismatch, "MDX"}}},
    {"VersionOfThisEditionWithMinor", [](NMDX40::VMdx& model) { model.SetVersion(L"3.1"); }, {}},
    {"VersionThreeWithoutPoint", [](NMDX40::VMdx& model) { model.SetVersion(L"30"); },
     {{FindingKind::VersionMismatch, "MDX"}}},
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter; without
// it the output would be a dump of the object's bytes.
void PrintTo(const VCase& testCase, std::ostream* pStream) { *pStream << testCase.pName; }

class DowngradeFinding : public testing::TestWithParam<VCase> {};

TEST_P(DowngradeFinding, KindAndPath)
{
    NMDX40::VMdx model;
    // Set before the builder runs, so that the version rows can overwrite it while the other rows
    // start from a version that gives no finding.
    model.SetVersion(L"3.0");
    GetParam().build(model);
    const std::vector<VFinding> findings = NRoMDX30Writer::CheckDowngrade(model);
    // Must stop the test on a mismatch: the loop below indexes the expected list with positions of
    // the findings and would read past its end if there were more findings than expected.
    ASSERT_EQ(findings.size(), GetParam().expected.size()) << Describe(findings);
    for (std::size_t n = 0; n < findings.size(); ++n)
        EXPECT_TRUE(GetParam().expected[n] == findings[n]) << "finding " << n << ":\n" << Describe(findings);
}

// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EachKind, DowngradeFinding, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<VCase>& info) { return std::string(info.param.pName); });

// Kept up to a limit, the findings are the first ones of the whole list,
// in document order, and the rest are counted: also where a reference held
// back to the end of the write comes before findings met on the way, and
// where duplicate IDs take a second write.
TEST(DowngradeReport, AtMostTheFirstFindingsAreKept)
{
    std::vector<std::pair<std::string, std::function<void(NMDX40::VMdx&)>>> models = {{"Lossy", BuildLossyModel}};
    for (const VCase& testCase : kCases) models.emplace_back(testCase.pName, testCase.build);
    models.emplace_back("ReferencesHeldBackAmongOthers", [](NMDX40::VMdx& model) {
        // Of the three names only ses_later gets a session, in the last line of this builder. The
        // other two dangle, and their place is before the comment and the invalid type that
        // follow.
        AddService(model, L"svc_read").SetSessionRefs(L"ses_gone ses_later ses_gone2");
        AddDid(model, L"did_speed").MakeAccessParameters().SetComment(L"after the references");
        AddDid(model, L"did_voltage").MakeAccessParameters().MakeReadable().SetServiceRefs(L"svc_gone svc_read");
        AddDid(model, L"did_mode").SetDidType(NMDX40::VDidType(5));
        model.MakeProtocol().MakeApplicationLayer().MakeSessionCollection().Add().SetId(L"ses_later");
    });
    for (const auto& named : models) {
        SCOPED_TRACE(named.first);
        NMDX40::VMdx model;
        model.SetVersion(L"3.0");
        named.second(model);
        const std::vector<VFinding> all = NRoMDX30Writer::CheckDowngrade(model);
        // Runs from keeping nothing to one more than there is. With 3 findings the limits are 0 to
        // 4: at 2, two are kept and one is counted as not kept; at 4, three are kept and none is
        // left over.
        for (std::size_t nMax = 0; nMax <= all.size() + 1; ++nMax) {
            const NRoMDX30Writer::VDowngradeCheck check = NRoMDX30Writer::CheckDowngrade(model, nMax);
            const std::size_t nKept = std::min(nMax, all.size());
            const std::vector<VFinding> first(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(nKept));
            EXPECT_EQ(Describe(check.findings), Describe(first)) << "at most " << nMax;
            EXPECT_EQ(check.nNotKept, all.size() - nKept) << "at most " << nMax;
            // The limit is of the findings of this check: what the list held before stays.
            std::vector<VFinding> appended = {{FindingKind::CommentDropped, "MDX", "before"}};
            // The observer adds to the list it is given, which is read again after the run. If the
            // limit counted the entry already there, a limit of 1 would add nothing and the
            // comparison below would fail.
            NRoMDX30Writer::NReport::VDowngradeObserver observer(appended, nMax);
            observer.Run(model);
            // Takes out the entry put in beforehand. Had the run placed a finding in front of it,
            // that finding would be erased instead and "before" would show up in the comparison.
            appended.erase(appended.begin());
            EXPECT_EQ(Describe(appended), Describe(first)) << "appended, at most " << nMax;
            EXPECT_EQ(observer.NotKept(), all.size() - nKept) << "appended, at most " << nMax;
        }
    }
}

// The comment coverage test marks this same clean model, so anything lossy added to its builder
// shows up here with kind and path.
TEST(DowngradeReport, CleanModelHasNoFinding)
{
    NMDX40::VMdx model;
    BuildCleanModel(model);
    const std::vector<VFinding> findings = NRoMDX30Writer::CheckDowngrade(model);
    EXPECT_TRUE(findings.empty()) << Describe(findings);
}

// The messages, as the converter will print them, for a model that loses
// something in every area.
TEST(DowngradeReport, MessagesOfLossyModel)
{
    NMDX40::VMdx model;
    BuildLossyModel(model);
    std::string lines;
    for (const VFinding& finding : NRoMDX30Writer::CheckDowngrade(model))
        lines += NRoMDX30Writer::FormatFindingLine("ecu.mdx40.xml", finding) + "\n";
    // Any change of wording, path or order changes these lines, so the golden file has to change
    // along with it.
    NTest::ExpectGolden(lines, "report/lossy-model.txt");
}

TEST(DowngradeReport, SameFindingsAfterWrite)
{
    NMDX40::VMdx model;
    BuildLossyModel(model);
    model.SetComment(L"moved to the head of the file");
    // The JSON holds kind, path and message of each finding, so comparing two strings compares the
    // lists completely, order included.
    const std::string before = NRoMDX30Writer::FindingsToJson(NRoMDX30Writer::CheckDowngrade(model));
    NTest::VTempDir directory;
    NRoMDX30Writer::IRoMDX30Writer* pWriter = CreateRoMDX30Writer();
    const std::wstring path = NTest::Wide(directory.File("ecu.mdx30.xml"));
    // An EXPECT and not an ASSERT, which would leave the test before the writer is destroyed.
    EXPECT_EQ(pWriter->Write(model, path.c_str(), NRoMDX30Writer::LayoutIndented), NRoMDX30Writer::DocumentWritten);
    DestroyRoMDX30Writer(pWriter);
    // The same model object is checked again, so a write that altered the model, or left behind
    // state that the check uses, would show here.
    EXPECT_EQ(NRoMDX30Writer::FindingsToJson(NRoMDX30Writer::CheckDowngrade(model)), before);
}

TEST(DowngradeReport, LongCommentIsQuotedOnOneLine)
{
    NMDX40::VMdx model;
    model.SetVersion(L"3.0");
    model.MakeAdministration().MakeEcuNameCollection().Add().SetComment(
        L"first line\nsecond line, and a lot more text after it");
    const std::vector<VFinding> findings = NRoMDX30Writer::CheckDowngrade(model);
    ASSERT_EQ(findings.size(), 1u);
    // The line break is quoted as a space, which keeps the message on one line. The comment has 52
    // characters; the first 40, up to the "t" of "text", are kept and an ellipsis stands for the
    // rest.
    EXPECT_EQ(findings[0].message, "comment \"first line second line, and a lot more t…\" is not written");
}

TEST(DowngradeReport, FindingLine)
{
    // Built by hand, so that the test depends on the line format alone. The file name is put in
    // front as given, directory included.
    const VFinding finding{FindingKind::DanglingReference, "MDX › ECU_DATA", "SESSION_REFS names \"s9\""};
    EXPECT_EQ(NRoMDX30Writer::FormatFindingLine("in/ecu.xml", finding),
              "in/ecu.xml: warning: MDX › ECU_DATA: SESSION_REFS names \"s9\"");
}

TEST(DowngradeReport, Json)
{
    EXPECT_EQ(NRoMDX30Writer::FindingsToJson({}), "[]\n");
    // Covers the characters that JSON must escape: quote and backslash in the first message, a tab
    // and a bell in the second. The \x07 has to stay last in its literal, as a hex escape swallows
    // every hex digit that follows it.
    const std::vector<VFinding> findings = {
        {FindingKind::CommentDropped, "MDX › NOTES › NOTE[1]", "comment \"a\\b\" is not written"},
        {FindingKind::DuplicateId, "MDX", std::string("tab\there, bell\x07")},
    };
    EXPECT_EQ(NRoMDX30Writer::FindingsToJson(findings),
              "[\n"
              "  {\"kind\": \"comment-dropped\", \"path\": \"MDX › NOTES › NOTE[1]\", "
              "\"message\": \"comment \\\"a\\\\b\\\" is not written\"},\n"
              "  {\"kind\": \"duplicate-id\", \"path\": \"MDX\", \"message\": \"tab\\there, bell\\u0007\"}\n"
              "]\n");
}

} // namespace
