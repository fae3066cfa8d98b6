// Services: attributes, flags, sub-functions, P4max, response code references
// and the choice of one kind of service-specific parameters.
#include "writers/protocol/VFunctionalAddressingSupportedWriter.h"
#include "writers/protocol/VNrcWriter.h"
#include "writers/protocol/VP4MaxWriter.h"
#include "writers/protocol/VPhysicalAddressingSupportedWriter.h"
#include "writers/protocol/VServiceWriter.h"
#include "writers/protocol/VSprSupportedWriter.h"
#include "writers/protocol/VSubfunctionsSupportedWriter.h"

#include "support/WriterCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace NRoMDX30Writer;

namespace {

using NMDX40::VConstraintYesNo;

using NTest::Written;

// Counts the places where part begins in text. The search goes on one character after each hit, so
// overlapping hits count too: looking for aa in aaa gives 2. The tags searched for in this program
// cannot overlap themselves, so for them this is the plain number of occurrences.
std::size_t Occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Sets the least a service needs for a stable beginning. Session references stay unset, so the
// tests that use it expect an empty SESSION_REFS attribute, followed by the name S and the number
// 0x31.
void NameService(NMDX40::VService& service)
{
    service.SetId(L"svc");
    service.SetName(L"S");
    service.SetNumber(0x31);
}

// Fills the parts of a service covered by the tests below and compares the whole output with a
// stored file, which fixes how attributes, flags, sub-functions, times, parameters and response
// codes follow each other.
TEST(ServiceWriter, FullServiceMatchesGolden)
{
    NMDX40::VService service;
    service.SetComment(L"routine control");
    service.EditProcessingInstructions().Add(L"svc", L"31");
    service.SetId(L"svc_routine");
    service.SetSessionRefs(L"ses_extended ses_programming");
    service.SetSecurityRefs(L"sec_1");
    service.SetDepRef(L"dep_routine");
    service.SetName(L"RoutineControl");
    service.SetNumber(0x31);
    service.SetDescription(L"start & stop routines");
    service.SetEntryConditions(L"engine off");
    service.SetExitConditions(L"none");

    NMDX40::VPhysicalAddressingSupported& physical = service.MakePhysicalAddressingSupported();
    physical.SetSessionRefs(L"ses_extended");
    // In this enum 0 stands for YES, 1 for NO and 2 for NOT_APPLICABLE; the three flags of this
    // service use one of each.
    physical.SetBaseMember(VConstraintYesNo{0});
    physical.SetComment(L"never written");
    service.MakeFunctionalAddressingSupported().SetBaseMember(VConstraintYesNo{1});

    NMDX40::VSubfunctionsSupported& subfunctions = service.MakeSubfunctionsSupported();
    subfunctions.SetComment(L"sub-functions");
    subfunctions.MakeSprSupported().SetBaseMember(VConstraintYesNo{2});
    NMDX40::VSubfunctionParameter& start = subfunctions.MakeSubfunctionParameter().Add();
    start.SetId(L"sf_start");
    start.SetParamRef(L"par_start");
    start.SetSessionRefs(L"ses_extended");
    start.SetSecurityRefs(L"sec_1");
    start.SetName(L"startRoutine");
    start.SetNumber(1);
    start.SetDescription(L"starts");
    start.SetComment(L"never written");
    // Has only an ID, a name and a number, so it shows the form without reference attributes and
    // description, next to the full one above.
    NMDX40::VSubfunctionParameter& stop = subfunctions.MakeSubfunctionParameter().Add();
    stop.SetId(L"sf_stop");
    stop.SetName(L"stopRoutine");
    stop.SetNumber(2);

    NMDX40::VP4Max& p4 = service.MakeP4Max().Add();
    p4.SetId(L"p4_1");
    p4.SetSessionRefs(L"ses_extended");
    p4.SetBaseMember(L"2000");
    // A second time without ID and sessions: both attributes are then left out of its tag.
    service.MakeP4Max().Add().SetBaseMember(L"3000");

    // One kind of parameters is enough here, because a service writes no more than one kind; the
    // choice between them has its own tests below.
    NMDX40::VService22SpecificParameters& parameters = service.MakeService22SpecificParametersCollection().Add();
    parameters.SetMaxElementsInRequest(L"4");

    NMDX40::VNrcCollection& nrcs = service.MakeNrcCollection();
    nrcs.SetComment(L"codes of this service");
    nrcs.EditProcessingInstructions().Add(L"nrc", L"list");
    NMDX40::VNrc& nrc = nrcs.Add();
    nrc.SetId(L"r1");
    nrc.SetNrcRef(L"nrc_busy");
    nrc.SetBaseMember(L"while busy");
    // Only the reference is set, so this code gives an element without ID and without text.
    nrcs.Add().SetNrcRef(L"nrc_conditions");

    NTest::ExpectGolden(Written<VServiceWriter>(service), "writers/protocol/service.xml");
}

// One row: a change to a basic service and the start tag that must result.
struct VAttributeCase {
    const char* pName;
    // Runs after the ID and the sessions were set, so it can add attributes or overwrite these
    // two.
    std::function<void(NMDX40::VService&)> set;
    // The first line of the output without its line break.
    const char* pStartTag;
};

// Covers which attributes a service carries and in which order.
class ServiceAttributes : public ::testing::TestWithParam<VAttributeCase> {};

// The fixed order is ID, sessions, security, dependency. ID and sessions are set for each case,
// and the last two appear only when set.
TEST_P(ServiceAttributes, DepRefComesAfterTheReferenceLists)
{
    NMDX40::VService service;
    service.SetId(L"svc");
    service.SetSessionRefs(L"s1");
    GetParam().set(service);
    const std::string text = Written<VServiceWriter>(service);
    // Only the text before the first line break is compared, so the child elements, which are
    // mostly empty here, play no part.
    EXPECT_EQ(GetParam().pStartTag, text.substr(0, text.find('\n')));
}

// Setting the sessions to an empty text replaces s1 but keeps the attribute. In the last row the
// dependency is set before the security references and is still written after them.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServiceAttributes,
    ::testing::Values(
        VAttributeCase{"IdAndSessionsOnly", [](NMDX40::VService&) {}, "<SERVICE ID='svc' SESSION_REFS='s1'>"},
        VAttributeCase{"EmptySessionsStillWritten", [](NMDX40::VService& s) { s.SetSessionRefs(L""); },
                       "<SERVICE ID='svc' SESSION_REFS=''>"},
        VAttributeCase{"Security", [](NMDX40::VService& s) { s.SetSecurityRefs(L"k1 k2"); },
                       "<SERVICE ID='svc' SESSION_REFS='s1' SECURITY_REFS='k1 k2'>"},
        VAttributeCase{"DepRef", [](NMDX40::VService& s) { s.SetDepRef(L"d"); },
                       "<SERVICE ID='svc' SESSION_REFS='s1' DEP_REF='d'>"},
        VAttributeCase{"SecurityAndDepRef",
                       [](NMDX40::VService& s) {
                           s.SetDepRef(L"d");
                           s.SetSecurityRefs(L"k1");
                       },
                       "<SERVICE ID='svc' SESSION_REFS='s1' SECURITY_REFS='k1' DEP_REF='d'>"}),
    [](const ::testing::TestParamInfo<VAttributeCase>& info) { return std::string(info.param.pName); });

// SESSION_REFS is written although it was never set, while the security and dependency attributes
// are left out. The number appears in hexadecimal with a 0x prefix, unlike the decimal numbers of
// pins and formats.
TEST(ServiceWriter, NameAndNumberOnly)
{
    NMDX40::VService service;
    service.SetId(L"svc_reset");
    service.SetName(L"ECUReset");
    service.SetNumber(0x11);
    EXPECT_EQ("<SERVICE ID='svc_reset' SESSION_REFS=''>\n"
              "  <NAME>ECUReset</NAME>\n"
              "  <NUMBER>0x11</NUMBER>\n"
              "</SERVICE>\n",
              Written<VServiceWriter>(service));
}

// The three flag writers behave alike; each case runs through all three.
struct VFlagCase {
    const char* pName;
    // 0 to 2 are valid; 3 and above must be reported.
    unsigned int value;
    const wchar_t* pSessionRefs; // nullptr: none
    const char* pAfterTag;       // what follows the tag name
    // Must match for each of the three writers separately; empty when the value is valid.
    std::vector<std::string> logLines;
};

// Builds one flag from a table row and returns what its writer gives. Neither type can be deduced
// from the argument, so callers must name both and keep the flag and its writer matched.
template <class Flag, class Writer>
std::string WrittenFlag(const VFlagCase& flagCase)
{
    Flag flag;
    flag.SetBaseMember(VConstraintYesNo{flagCase.value});
    // A null pointer leaves the attribute unset and so unwritten, whereas an empty text sets it
    // and gives an empty attribute.
    if (flagCase.pSessionRefs) flag.SetSessionRefs(flagCase.pSessionRefs);
    // The comment and the instruction are there to be ignored; the exact comparison fails if
    // either reaches the output.
    flag.SetComment(L"never written");
    flag.EditProcessingInstructions().Add(L"never", L"written");
    return Written<Writer>(flag);
}

// One table serves three flag types, so a difference between their writers shows up as a failure
// that names the tag.
class ConstraintFlags : public ::testing::TestWithParam<VFlagCase> {};

// Unlike the gateway of a network layer, a flag with an invalid value is not dropped: its tags and
// its session references are still written, with nothing between them, and one line is logged.
TEST_P(ConstraintFlags, MapperTextDecidesThenBound)
{
    const VFlagCase& flagCase = GetParam();
    const std::string expected(flagCase.pAfterTag);
    // Completes the expected text for one tag name. For SPR_SUPPORTED and a row ending in YES, the
    // short marker, three characters long, is replaced by the full end tag of that element. A row
    // without the marker would be used unchanged.
    const auto expect = [&](const std::string& tag, const std::string& text) {
        std::string want = "<" + tag + expected + "\n";
        const std::string endTag = "</" + tag + ">";
        if (want.find("</>") != std::string::npos) want.replace(want.find("</>"), 3, endTag);
        EXPECT_EQ(want, text) << tag;
    };
    {
        // Each writer gets its own block, so that one capture is gone before the next begins and
        // each list of log lines belongs to a single writer.
        NTest::VLogCapture log;
        expect("PHYSICAL_ADDRESSING_SUPPORTED",
               WrittenFlag<NMDX40::VPhysicalAddressingSupported, VPhysicalAddressingSupportedWriter>(flagCase));
        EXPECT_EQ(flagCase.logLines, log.Lines());
    }
    {
        NTest::VLogCapture log;
        expect("FUNCTIONAL_ADDRESSING_SUPPORTED",
               WrittenFlag<NMDX40::VFunctionalAddressingSupported, VFunctionalAddressingSupportedWriter>(flagCase));
        EXPECT_EQ(flagCase.logLines, log.Lines());
    }
    {
        NTest::VLogCapture log;
        expect("SPR_SUPPORTED", WrittenFlag<NMDX40::VSprSupported, VSprSupportedWriter>(flagCase));
        EXPECT_EQ(flagCase.logLines, log.Lines());
    }
}

// "</>" in pAfterTag stands for the element's own end tag.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConstraintFlags,
    ::testing::Values(
        VFlagCase{"Yes", 0, nullptr, ">YES</>", {}},
        VFlagCase{"NoWithSessions", 1, L"s1 s2", " SESSION_REFS='s1 s2'>NO</>", {}},
        VFlagCase{"NotApplicableEmptySessions", 2, L"", " SESSION_REFS=''>NOT_APPLICABLE</>", {}},
        VFlagCase{"AtBoundWithText", 3, L"s1", " SESSION_REFS='s1'></>",
                  {"0: Invalid Enum Value : 'BaseMember' of type 'ConstraintYesNo'"}},
        VFlagCase{"FarAboveBound", 1000, nullptr, "></>",
                  {"0: Invalid Enum Value : 'BaseMember' of type 'ConstraintYesNo'"}}),
    [](const ::testing::TestParamInfo<VFlagCase>& info) { return std::string(info.param.pName); });

// The model's mapper always gives a text, so the empty-text branch of the
// flags is shown with a mapper stand-in that answers an empty text.
TEST(ConstraintFlags, EmptyMapperTextGivesEmptyElementAndNoLogEvenAtBound)
{
    // One value inside the range and one equal to the bound of 3 that is passed below. Both must
    // give the same result, which shows that the empty text is looked at before the bound.
    for (unsigned int value : {0u, 3u}) {
        // Collects the written text and the log of one call together, so the shared helper can be
        // tested directly without a model object and its writer.
        const NTest::VWriterOutput out = NTest::Capture([value] {
            WriteEnumObjectTextElement(
                L"SPR_SUPPORTED", [] { WriteAttribute(L"SESSION_REFS", L"s1"); }, VConstraintYesNo{value}, 3,
                [](VConstraintYesNo) { return L""; }, L"Invalid Enum Value : 'BaseMember' of type 'ConstraintYesNo'");
        });
        // The element closes itself here, whereas an out-of-range value with a mapper text gives
        // separate start and end tags in the table above.
        EXPECT_EQ("<SPR_SUPPORTED SESSION_REFS='s1'/>\n", out.text) << value;
        EXPECT_TRUE(out.log.empty()) << value;
    }
}

// One row: the fields to set on a sub-function and the lines expected inside the wrapper.
struct VSubfunctionCase {
    const char* pName;
    std::function<void(NMDX40::VSubfunctionParameter&)> set;
    // Indented by one level, because the sub-function is written through its parent and not on its
    // own.
    const char* pExpected;
};

// Shows that name and number depend on each other, while the description stands alone.
class SubfunctionParameter : public ::testing::TestWithParam<VSubfunctionCase> {};

// The ID is set for each case and a comment and an instruction are added to be ignored. The row
// then decides whether the element has any content; if not, it must close itself.
TEST_P(SubfunctionParameter, NameAndNumberOnlyAsAPair)
{
    NMDX40::VSubfunctionsSupported subfunctions;
    NMDX40::VSubfunctionParameter& parameter = subfunctions.MakeSubfunctionParameter().Add();
    parameter.SetId(L"sf");
    parameter.SetComment(L"never written");
    parameter.EditProcessingInstructions().Add(L"never", L"written");
    GetParam().set(parameter);
    EXPECT_EQ(std::string("<SUBFUNCTIONS_SUPPORTED>\n") + GetParam().pExpected + "</SUBFUNCTIONS_SUPPORTED>\n",
              Written<VSubfunctionsSupportedWriter>(subfunctions));
}

// A name without a number, or a number without a name, is dropped and does not bring the other
// with it. A description is written either way and then keeps the element open. Numbers are
// hexadecimal with at least two digits: 1 gives 0x01, while 0x1A2 keeps its three.
INSTANTIATE_TEST_SUITE_P(
    Cases, SubfunctionParameter,
    ::testing::Values(
        VSubfunctionCase{"NothingButId", [](NMDX40::VSubfunctionParameter&) {}, "  <SUBFUNCTION_PARAMETER ID='sf'/>\n"},
        VSubfunctionCase{"NameAndNumber",
                         [](NMDX40::VSubfunctionParameter& p) {
                             p.SetName(L"hardReset");
                             p.SetNumber(1);
                         },
                         "  <SUBFUNCTION_PARAMETER ID='sf'>\n"
                         "    <NAME>hardReset</NAME>\n"
                         "    <NUMBER>0x01</NUMBER>\n"
                         "  </SUBFUNCTION_PARAMETER>\n"},
        VSubfunctionCase{"NameOnlyIsEmptyWithAttributes",
                         [](NMDX40::VSubfunctionParameter& p) {
                             p.SetName(L"hardReset");
                             p.SetSessionRefs(L"s1");
                         },
                         "  <SUBFUNCTION_PARAMETER ID='sf' SESSION_REFS='s1'/>\n"},
        VSubfunctionCase{"NumberOnlyIsEmpty", [](NMDX40::VSubfunctionParameter& p) { p.SetNumber(0x41); },
                         "  <SUBFUNCTION_PARAMETER ID='sf'/>\n"},
        VSubfunctionCase{"DescriptionAndNameOnly",
                         [](NMDX40::VSubfunctionParameter& p) {
                             p.SetName(L"hardReset");
                             p.SetDescription(L"d");
                         },
                         "  <SUBFUNCTION_PARAMETER ID='sf'>\n"
                         "    <DESCRIPTION>d</DESCRIPTION>\n"
                         "  </SUBFUNCTION_PARAMETER>\n"},
        VSubfunctionCase{"AllParts",
                         [](NMDX40::VSubfunctionParameter& p) {
                             // The setters run in the opposite order to the attributes in the
                             // expected tag, so the order must come from the writer.
                             p.SetSecurityRefs(L"k");
                             p.SetSessionRefs(L"s");
                             p.SetParamRef(L"p");
                             p.SetName(L"n");
                             p.SetNumber(0x1A2);
                             // A description set to an empty text counts as set and gives an empty
                             // element, not a missing one.
                             p.SetDescription(L"");
                         },
                         "  <SUBFUNCTION_PARAMETER ID='sf' PARAM_REF='p' SESSION_REFS='s' SECURITY_REFS='k'>\n"
                         "    <NAME>n</NAME>\n"
                         "    <NUMBER>0x1A2</NUMBER>\n"
                         "    <DESCRIPTION></DESCRIPTION>\n"
                         "  </SUBFUNCTION_PARAMETER>\n"}),
    [](const ::testing::TestParamInfo<VSubfunctionCase>& info) { return std::string(info.param.pName); });

// The parameter is added before the flag, yet the flag must be written first. The flag has no
// sessions set, so its tag carries no attribute.
TEST(SubfunctionsSupportedWriter, SprFlagComesBeforeTheParameters)
{
    NMDX40::VSubfunctionsSupported subfunctions;
    subfunctions.MakeSubfunctionParameter().Add().SetId(L"a");
    subfunctions.MakeSprSupported().SetBaseMember(VConstraintYesNo{0});
    EXPECT_EQ("<SUBFUNCTIONS_SUPPORTED>\n"
              "  <SPR_SUPPORTED>YES</SPR_SUPPORTED>\n"
              "  <SUBFUNCTION_PARAMETER ID='a'/>\n"
              "</SUBFUNCTIONS_SUPPORTED>\n",
              Written<VSubfunctionsSupportedWriter>(subfunctions));
}

// Adds one entry of kind `kind` (0 = 0x14 ... 8 = 0x3D) to the service.
void AddParameters(NMDX40::VService& service, int kind)
{
    // The order of the cases is also the order in which a service looks for its parameters, and
    // the index into kParameterTags. The three must be kept in step. The default branch takes 8
    // and any other number.
    switch (kind) {
    case 0: service.MakeService14SpecificParametersCollection().Add(); break;
    case 1: service.MakeService22SpecificParametersCollection().Add(); break;
    case 2: service.MakeService23SpecificParametersCollection().Add(); break;
    case 3: service.MakeService2aSpecificParametersCollection().Add(); break;
    case 4: service.MakeService2cSpecificParametersCollection().Add(); break;
    case 5: service.MakeService2fSpecificParametersCollection().Add(); break;
    case 6: service.MakeService34SpecificParametersCollection().Add(); break;
    case 7: service.MakeService35SpecificParametersCollection().Add(); break;
    default: service.MakeService3dSpecificParametersCollection().Add(); break;
    }
}

// Indexed by the same kind numbers as AddParameters. These start tags have no attributes, which
// holds because the entries added there have neither ID nor sessions.
const char* const kParameterTags[] = {
    "<SERVICE14_SPECIFIC_PARAMETERS>", "<SERVICE22_SPECIFIC_PARAMETERS>", "<SERVICE23_SPECIFIC_PARAMETERS>",
    "<SERVICE2A_SPECIFIC_PARAMETERS>", "<SERVICE2C_SPECIFIC_PARAMETERS>", "<SERVICE2F_SPECIFIC_PARAMETERS>",
    "<SERVICE34_SPECIFIC_PARAMETERS>", "<SERVICE35_SPECIFIC_PARAMETERS>", "<SERVICE3D_SPECIFIC_PARAMETERS>"};

// Takes each kind in turn as the first one that holds entries. Kinds after it are filled as well,
// and kinds before it are left empty, so the loop checks each step of the order of preference.
TEST(ServiceWriter, OnlyTheFirstNonEmptyKindOfParametersIsWritten)
{
    for (int first = 0; first < 9; ++first) {
        NMDX40::VService service;
        NameService(service);
        // Every later kind holds entries too; each kind holds two of its own.
        for (int kind = 8; kind >= first; --kind) AddParameters(service, kind);
        AddParameters(service, first);
        const std::string text = Written<VServiceWriter>(service);
        EXPECT_EQ(2u, Occurrences(text, kParameterTags[first])) << kParameterTags[first];
        // Two start and two end tags: nothing of the later kinds.
        EXPECT_EQ(4u, Occurrences(text, "SPECIFIC_PARAMETERS>")) << kParameterTags[first];
    }
}

// The search text has no brackets, so it would also find a start tag with attributes or an element
// that closes itself.
TEST(ServiceWriter, NoParametersWhenAllNineAreEmpty)
{
    NMDX40::VService service;
    NameService(service);
    EXPECT_EQ(std::string::npos, Written<VServiceWriter>(service).find("SPECIFIC_PARAMETERS"));
}

// A concrete case of the same rule with an exact comparison. The control parameters are added
// first and hold real content, but kind 22 comes earlier in the order of preference, so nothing of
// them is written.
TEST(ServiceWriter, ReadParametersWinOverIoControlParameters)
{
    NMDX40::VService service;
    NameService(service);
    service.MakeService2fSpecificParametersCollection().Add().MakeIoControlParameter().Add().SetId(L"io");
    service.MakeService22SpecificParametersCollection().Add().SetMaxElementsInRequest(L"8");
    EXPECT_EQ("<SERVICE ID='svc' SESSION_REFS=''>\n"
              "  <NAME>S</NAME>\n"
              "  <NUMBER>0x31</NUMBER>\n"
              "  <SERVICE22_SPECIFIC_PARAMETERS>\n"
              "    <MAX_ELEMENTS_IN_REQUEST>8</MAX_ELEMENTS_IN_REQUEST>\n"
              "  </SERVICE22_SPECIFIC_PARAMETERS>\n"
              "</SERVICE>\n",
              Written<VServiceWriter>(service));
}

// A code collection that was asked for but holds nothing still writes its wrapper, after the
// parameters. Parameter collections differ: an empty one writes nothing. The limit inside the
// parameters appears without text because it was not set.
TEST(ServiceWriter, EmptyNrcWrapperWhenPresentAfterTheParameters)
{
    NMDX40::VService service;
    NameService(service);
    service.MakeService22SpecificParametersCollection().Add();
    service.MakeNrcCollection();
    EXPECT_EQ("<SERVICE ID='svc' SESSION_REFS=''>\n"
              "  <NAME>S</NAME>\n"
              "  <NUMBER>0x31</NUMBER>\n"
              "  <SERVICE22_SPECIFIC_PARAMETERS>\n"
              "    <MAX_ELEMENTS_IN_REQUEST></MAX_ELEMENTS_IN_REQUEST>\n"
              "  </SERVICE22_SPECIFIC_PARAMETERS>\n"
              "  <NEGATIVE_RESPONSE_CODES>\n"
              "  </NEGATIVE_RESPONSE_CODES>\n"
              "</SERVICE>\n",
              Written<VServiceWriter>(service));
}

// Both collections are filled and then cleared, and neither entries nor an empty wrapper may
// remain. Together with the test above, this shows that presence decides about the wrapper, not
// the number of entries.
TEST(ServiceWriter, AbsentCollectionsAreNotWrittenWhateverTheyHold)
{
    NMDX40::VService service;
    NameService(service);
    service.MakeNrcCollection().Add().SetNrcRef(L"n");
    service.ClearNrcCollection();
    service.MakeP4Max().Add().SetBaseMember(L"2000");
    service.ClearP4Max();
    EXPECT_EQ("<SERVICE ID='svc' SESSION_REFS=''>\n"
              "  <NAME>S</NAME>\n"
              "  <NUMBER>0x31</NUMBER>\n"
              "</SERVICE>\n",
              Written<VServiceWriter>(service));
}

// Checks only the position of the status: the output must begin with the known head and end with
// the service's end tag. The code collection is made so that the last element known to come before
// the status is in the text.
TEST(ServiceWriter, ImplementationStatusComesLast)
{
    NMDX40::VService service;
    NameService(service);
    service.MakeNrcCollection();
    service.MakeImplementationStatus();
    const std::string text = Written<VServiceWriter>(service);
    // Whatever the status writer writes stands between these two.
    const std::string head = "<SERVICE ID='svc' SESSION_REFS=''>\n"
                             "  <NAME>S</NAME>\n"
                             "  <NUMBER>0x31</NUMBER>\n"
                             "  <NEGATIVE_RESPONSE_CODES>\n"
                             "  </NEGATIVE_RESPONSE_CODES>\n";
    const std::string tail = "</SERVICE>\n";
    // Guards the lines below: for an output shorter than the tail, the subtraction would wrap
    // around to a huge position and substr would throw. It also keeps the head and the tail from
    // matching the same characters.
    ASSERT_GE(text.size(), head.size() + tail.size());
    EXPECT_EQ(head, text.substr(0, head.size()));
    EXPECT_EQ(tail, text.substr(text.size() - tail.size()));
}

// Both attributes are left out when unset, unlike the message size element, which always writes
// its sessions. One object is filled step by step: first an element that closes itself, then
// sessions and text, and at last the ID, which goes in front although it was set later.
TEST(P4MaxWriter, AttributesOnlyWhenPresent)
{
    NMDX40::VP4Max p4;
    p4.SetComment(L"never written");
    EXPECT_EQ("<P4_MAX/>\n", Written<VP4MaxWriter>(p4));
    p4.SetSessionRefs(L"s");
    p4.SetBaseMember(L"1");
    EXPECT_EQ("<P4_MAX SESSION_REFS='s'>1</P4_MAX>\n", Written<VP4MaxWriter>(p4));
    p4.SetId(L"i");
    EXPECT_EQ("<P4_MAX ID='i' SESSION_REFS='s'>1</P4_MAX>\n", Written<VP4MaxWriter>(p4));
}

// The reference is written even when it is empty, whereas the ID appears only once it is set.
// Without text the element closes itself.
TEST(NrcWriter, EmptyReferenceIsEmptyElementCarryingNrcRef)
{
    NMDX40::VNrc nrc;
    nrc.EditProcessingInstructions().Add(L"never", L"written");
    EXPECT_EQ("<NRC NRC_REF=''/>\n", Written<VNrcWriter>(nrc));
    nrc.SetId(L"i");
    nrc.SetNrcRef(L"nrc_busy");
    // The less-than sign checks that the text is escaped, since written as it is it would open a
    // new tag.
    nrc.SetBaseMember(L"a<b");
    EXPECT_EQ("<NRC ID='i' NRC_REF='nrc_busy'>a&lt;b</NRC>\n", Written<VNrcWriter>(nrc));
}

} // namespace
