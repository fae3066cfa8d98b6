// Service-specific parameters of the nine kinds and their element writers.
#include "writers/protocol/VDataFormatIdentifierWriter.h"
#include "writers/protocol/VIoControlParameterWriter.h"
#include "writers/protocol/VService14SpecificParametersWriter.h"
#include "writers/protocol/VService22SpecificParametersWriter.h"
#include "writers/protocol/VService23SpecificParametersWriter.h"
#include "writers/protocol/VService2aSpecificParametersWriter.h"
#include "writers/protocol/VService2cSpecificParametersWriter.h"
#include "writers/protocol/VService2fSpecificParametersWriter.h"
#include "writers/protocol/VService34SpecificParametersWriter.h"
#include "writers/protocol/VService35SpecificParametersWriter.h"
#include "writers/protocol/VService3dSpecificParametersWriter.h"
#include "writers/protocol/VTransmissionModeSupportedWriter.h"

#include "support/WriterCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace NRoMDX30Writer;

namespace {

using NTest::Written;

// Sets what the kinds of parameters have in common. It is a template that needs only these three
// setters, so it works for each kind. The ID doubles as the comment, which makes each block easy
// to find in the golden file.
template <class Parameters>
void Frame(Parameters& parameters, const wchar_t* pId)
{
    parameters.SetId(pId);
    parameters.SetSessionRefs(L"ses_extended");
    parameters.SetComment(pId);
}

// Shared by the kinds 23, 2C and 3D, which take lists of lengths. The kinds 34 and 35 hold one
// text for each length instead and use FillTransfer.
template <class Parameters>
void FillMemoryFormats(Parameters& parameters)
{
    parameters.MakeMemoryAddressParameterLength() = {L"2", L"4"};
    // The empty entry checks that a list element without text keeps its place among the others.
    parameters.MakeMemorySizeParameterLength() = {L"1", L"", L"2"};
    NMDX40::VMemorySizeParameter& size = parameters.MakeMemorySizeParameter().Add();
    size.SetMinMemorySizeParameter(L"1");
    size.SetMaxMemorySizeParameter(L"4095");
    size.SetComment(L"size");
    // A second entry with nothing set shows how a size parameter looks when both limits are empty.
    parameters.MakeMemorySizeParameter().Add();
}

// Shared by the kinds 34 and 35. The formats sit in a collection with its own comment and
// instructions, unlike the plain lists of FillMemoryFormats.
template <class Parameters>
void FillTransfer(Parameters& parameters)
{
    NMDX40::VDataFormatIdentifierCollection& formats = parameters.MakeDataFormatIdentifierCollection();
    formats.SetComment(L"formats");
    formats.EditProcessingInstructions().Add(L"formats", L"2");
    NMDX40::VDataFormatIdentifier& plain = formats.Add();
    plain.SetName(L"plain");
    plain.SetNumber(0);
    NMDX40::VDataFormatIdentifier& packed = formats.Add();
    packed.SetName(L"compressed");
    // Two decimal digits, so the golden text would differ if the number were written in
    // hexadecimal, where 17 is 11.
    packed.SetNumber(17);
    packed.SetDescription(L"LZ");
    // These are single texts set directly, not lists, so each length gives exactly one element.
    parameters.SetMemoryAddressParameterLength(L"4");
    parameters.SetMemorySizeParameterLength(L"2");
}

// Each kind is written on its own and appended to one text, which is compared in a single step.
// The order of the blocks here is therefore the order in the golden file, and a new kind must be
// inserted at the same place in both.
TEST(ServiceSpecificParametersWriters, AllNineKindsMatchGolden)
{
    std::string text;

    NMDX40::VService14SpecificParameters clear;
    Frame(clear, L"p14");
    clear.MakeGroupOfDtcSupported().Add(L"FFFFFF");
    // Asking for the collection a second time must return the one that already holds the first
    // group; both groups end up in one element, separated by a space.
    clear.MakeGroupOfDtcSupported().Add(L"000000");
    text += Written<VService14SpecificParametersWriter>(clear);

    NMDX40::VService22SpecificParameters read;
    Frame(read, L"p22");
    read.SetMaxElementsInRequest(L"8");
    text += Written<VService22SpecificParametersWriter>(read);

    NMDX40::VService23SpecificParameters readMemory;
    Frame(readMemory, L"p23");
    FillMemoryFormats(readMemory);
    text += Written<VService23SpecificParametersWriter>(readMemory);

    NMDX40::VService2aSpecificParameters periodic;
    Frame(periodic, L"p2a");
    // This mode has all its parts, while the second one has only a name and a number. Together
    // they show the longest and the shortest form in one list.
    NMDX40::VTransmissionModeSupported& slow = periodic.MakeTransmissionModeSupported().Add();
    slow.SetName(L"slow");
    slow.SetNumber(1);
    slow.SetTransmissionRate(L"1000");
    slow.SetDescription(L"once a second");
    slow.EditProcessingInstructions().Add(L"mode", L"slow");
    NMDX40::VTransmissionModeSupported& fast = periodic.MakeTransmissionModeSupported().Add();
    fast.SetName(L"fast");
    fast.SetNumber(3);
    periodic.SetMaxElementsInRequest(L"4");
    periodic.SetMaxActivePeriodicIds(L"16");
    periodic.SetUnavailableFunctionality(L"stop all");
    text += Written<VService2aSpecificParametersWriter>(periodic);

    NMDX40::VService2cSpecificParameters dynamic;
    Frame(dynamic, L"p2c");
    dynamic.SetMaxElementsInRequest(L"10");
    dynamic.SetMaxPeriodicIdSize(L"7");
    // This kind has two limits of its own as well as the memory formats, so the golden text also
    // fixes how the two groups are ordered.
    FillMemoryFormats(dynamic);
    text += Written<VService2cSpecificParametersWriter>(dynamic);

    NMDX40::VService2fSpecificParameters io;
    Frame(io, L"p2f");
    NMDX40::VIoControlParameter& returnControl = io.MakeIoControlParameter().Add();
    returnControl.SetId(L"io_return");
    returnControl.SetName(L"returnControlToECU");
    returnControl.SetNumber(0);
    // Only this entry has a description and a comment, which shows that the first one gets by
    // without either.
    NMDX40::VIoControlParameter& adjust = io.MakeIoControlParameter().Add();
    adjust.SetId(L"io_adjust");
    adjust.SetName(L"shortTermAdjustment");
    adjust.SetNumber(3);
    adjust.SetDescription(L"temporary");
    adjust.SetComment(L"adjust");
    text += Written<VService2fSpecificParametersWriter>(io);

    NMDX40::VService34SpecificParameters download;
    Frame(download, L"p34");
    FillTransfer(download);
    text += Written<VService34SpecificParametersWriter>(download);

    NMDX40::VService35SpecificParameters upload;
    Frame(upload, L"p35");
    FillTransfer(upload);
    text += Written<VService35SpecificParametersWriter>(upload);

    NMDX40::VService3dSpecificParameters writeMemory;
    Frame(writeMemory, L"p3d");
    FillMemoryFormats(writeMemory);
    text += Written<VService3dSpecificParametersWriter>(writeMemory);

    NTest::ExpectGolden(text, "writers/protocol/service_specific_parameters.xml");
}

// One row: the groups to add and the text expected between the start and end tags.
struct VGroupCase {
    const char* pName;
    std::vector<const wchar_t*> groups;
    // Empty when the element must be missing altogether, which differs from an element with empty
    // text.
    const char* pBody;
};

// Covers how a list of groups becomes the text of one single element.
class DtcGroups : public ::testing::TestWithParam<VGroupCase> {};

// The writer puts one space between neighbouring entries and neither skips empty ones nor trims.
// Only a list without entries writes no element; one empty entry is enough to get an element with
// empty text.
TEST_P(DtcGroups, JoinedWithSingleSpacesEmptyEntriesIncluded)
{
    NMDX40::VService14SpecificParameters parameters;
    for (const wchar_t* pGroup : GetParam().groups) parameters.MakeGroupOfDtcSupported().Add(pGroup);
    EXPECT_EQ(std::string("<SERVICE14_SPECIFIC_PARAMETERS>\n") + GetParam().pBody +
                  "</SERVICE14_SPECIFIC_PARAMETERS>\n",
              Written<VService14SpecificParametersWriter>(parameters));
}

// With A, an empty text and B, the two separators meet and give A and B with two spaces between
// them. An empty entry at either end leaves a single space there. In the last case the trailing
// blank of the first entry and the separator also add up to two spaces, and the ampersand is
// escaped after joining or before, with the same result.
INSTANTIATE_TEST_SUITE_P(
    Cases, DtcGroups,
    ::testing::Values(
        VGroupCase{"None", {}, ""},
        VGroupCase{"One", {L"FFFFFF"}, "  <GROUP_OF_DTC_SUPPORTED>FFFFFF</GROUP_OF_DTC_SUPPORTED>\n"},
        VGroupCase{"Two", {L"FFFFFF", L"000000"},
                   "  <GROUP_OF_DTC_SUPPORTED>FFFFFF 000000</GROUP_OF_DTC_SUPPORTED>\n"},
        VGroupCase{"EmptyInTheMiddle", {L"A", L"", L"B"}, "  <GROUP_OF_DTC_SUPPORTED>A  B</GROUP_OF_DTC_SUPPORTED>\n"},
        VGroupCase{"EmptyFirstAndLast", {L"", L"A", L""}, "  <GROUP_OF_DTC_SUPPORTED> A </GROUP_OF_DTC_SUPPORTED>\n"},
        VGroupCase{"OnlyAnEmptyEntry", {L""}, "  <GROUP_OF_DTC_SUPPORTED></GROUP_OF_DTC_SUPPORTED>\n"},
        VGroupCase{"NotTrimmed", {L" A ", L"B&C"}, "  <GROUP_OF_DTC_SUPPORTED> A  B&amp;C</GROUP_OF_DTC_SUPPORTED>\n"}),
    [](const ::testing::TestParamInfo<VGroupCase>& info) { return std::string(info.param.pName); });

// Each length becomes an element of its own with no wrapper around the list. The list of size
// lengths was never made, so the size parameter follows the address lengths directly.
TEST(Service23SpecificParametersWriter, ListsOfLengthsThenSizeParameters)
{
    NMDX40::VService23SpecificParameters parameters;
    parameters.MakeMemoryAddressParameterLength() = {L"2", L"4"};
    NMDX40::VMemorySizeParameter& size = parameters.MakeMemorySizeParameter().Add();
    size.SetMinMemorySizeParameter(L"1");
    size.SetMaxMemorySizeParameter(L"8");
    EXPECT_EQ("<SERVICE23_SPECIFIC_PARAMETERS>\n"
              "  <MEMORY_ADDRESS_PARAMETER_LENGTH>2</MEMORY_ADDRESS_PARAMETER_LENGTH>\n"
              "  <MEMORY_ADDRESS_PARAMETER_LENGTH>4</MEMORY_ADDRESS_PARAMETER_LENGTH>\n"
              "  <MEMORY_SIZE_PARAMETER>\n"
              "    <MIN_MEMORY_SIZE_PARAMETER>1</MIN_MEMORY_SIZE_PARAMETER>\n"
              "    <MAX_MEMORY_SIZE_PARAMETER>8</MAX_MEMORY_SIZE_PARAMETER>\n"
              "  </MEMORY_SIZE_PARAMETER>\n"
              "</SERVICE23_SPECIFIC_PARAMETERS>\n",
              Written<VService23SpecificParametersWriter>(parameters));
}

// One row: what to take away from a fully filled object and which tags must then be gone.
struct VPresenceCase {
    const char* pName;
    // Applied after filling, so it removes presence that was really there.
    std::function<void(NMDX40::VService2cSpecificParameters&)> clear;
    // Tags not listed here must be found, so forgetting one makes the case fail.
    std::vector<const char*> absent;
};

// Checks that the three optional lists of kind 2C are decided independently of each other.
class DynamicPresence : public ::testing::TestWithParam<VPresenceCase> {};

// Starts from all three lists filled, clears some of them and looks for each tag in turn. Removing
// one list must not take a neighbour with it.
TEST_P(DynamicPresence, HasTestsDecideEvenWhenContainersHoldEntries)
{
    NMDX40::VService2cSpecificParameters parameters;
    FillMemoryFormats(parameters);
    GetParam().clear(parameters);
    const std::string text = Written<VService2cSpecificParametersWriter>(parameters);
    // The closing bracket belongs to the search text: without it, the tag of the size parameter
    // would also match the start of the longer tag for the size length.
    const char* const kAll[] = {"<MEMORY_ADDRESS_PARAMETER_LENGTH>", "<MEMORY_SIZE_PARAMETER_LENGTH>",
                                "<MEMORY_SIZE_PARAMETER>"};
    for (const char* pPart : kAll) {
        // Becomes true if the tag is among those listed as absent. Comparing it with the search
        // result checks both directions: a listed tag must be missing and an unlisted one must be
        // there.
        bool expectAbsent = false;
        for (const char* pAbsent : GetParam().absent) expectAbsent |= std::string(pAbsent) == pPart;
        EXPECT_EQ(expectAbsent, text.find(pPart) == std::string::npos) << pPart;
    }
    // A position of 0 means that the output begins with this text. Both limits are written, though
    // empty, in each case, because nothing here sets them and they do not depend on the lists.
    EXPECT_EQ(0u, text.find("<SERVICE2C_SPECIFIC_PARAMETERS>\n"
                            "  <MAX_ELEMENTS_IN_REQUEST></MAX_ELEMENTS_IN_REQUEST>\n"
                            "  <MAX_PERIODIC_ID_SIZE></MAX_PERIODIC_ID_SIZE>\n"));
}

// The first row removes nothing and so proves that all three tags can be found at all; without it,
// a misspelt tag would look like a list that was rightly left out.
INSTANTIATE_TEST_SUITE_P(
    Cases, DynamicPresence,
    ::testing::Values(
        VPresenceCase{"AllPresent", [](NMDX40::VService2cSpecificParameters&) {}, {}},
        VPresenceCase{"NoAddressLength",
                      [](NMDX40::VService2cSpecificParameters& p) { p.ClearMemoryAddressParameterLength(); },
                      {"<MEMORY_ADDRESS_PARAMETER_LENGTH>"}},
        VPresenceCase{"NoSizeLength",
                      [](NMDX40::VService2cSpecificParameters& p) { p.ClearMemorySizeParameterLength(); },
                      {"<MEMORY_SIZE_PARAMETER_LENGTH>"}},
        VPresenceCase{"NoSizeParameter",
                      [](NMDX40::VService2cSpecificParameters& p) { p.ClearMemorySizeParameter(); },
                      {"<MEMORY_SIZE_PARAMETER>"}},
        VPresenceCase{"NoneOfThem",
                      [](NMDX40::VService2cSpecificParameters& p) {
                          p.ClearMemoryAddressParameterLength();
                          p.ClearMemorySizeParameterLength();
                          p.ClearMemorySizeParameter();
                      },
                      {"<MEMORY_ADDRESS_PARAMETER_LENGTH>", "<MEMORY_SIZE_PARAMETER_LENGTH>",
                       "<MEMORY_SIZE_PARAMETER>"}}),
    [](const ::testing::TestParamInfo<VPresenceCase>& info) { return std::string(info.param.pName); });

// Here the lists were never made, rather than made and cleared. The exact comparison also shows
// that no empty wrapper or placeholder is left in their place.
TEST(Service2cSpecificParametersWriter, NothingBeyondTheTwoLimitsWhenAbsent)
{
    NMDX40::VService2cSpecificParameters parameters;
    parameters.SetMaxElementsInRequest(L"10");
    parameters.SetMaxPeriodicIdSize(L"7");
    EXPECT_EQ("<SERVICE2C_SPECIFIC_PARAMETERS>\n"
              "  <MAX_ELEMENTS_IN_REQUEST>10</MAX_ELEMENTS_IN_REQUEST>\n"
              "  <MAX_PERIODIC_ID_SIZE>7</MAX_PERIODIC_ID_SIZE>\n"
              "</SERVICE2C_SPECIFIC_PARAMETERS>\n",
              Written<VService2cSpecificParametersWriter>(parameters));
}

// The wrapper for the formats is written although the collection was never asked for, and so are
// the two lengths without text. Both kinds share the same body and differ only in the name of the
// outer element.
TEST(TransferParametersWriters, EmptyFormatWrapperThenTheTwoLengths)
{
    const std::string body = "  <DATA_FORMAT_IDENTIFIERS_SUPPORTED>\n"
                             "  </DATA_FORMAT_IDENTIFIERS_SUPPORTED>\n"
                             "  <MEMORY_ADDRESS_PARAMETER_LENGTH></MEMORY_ADDRESS_PARAMETER_LENGTH>\n"
                             "  <MEMORY_SIZE_PARAMETER_LENGTH></MEMORY_SIZE_PARAMETER_LENGTH>\n";
    NMDX40::VService34SpecificParameters download;
    EXPECT_EQ("<SERVICE34_SPECIFIC_PARAMETERS>\n" + body + "</SERVICE34_SPECIFIC_PARAMETERS>\n",
              Written<VService34SpecificParametersWriter>(download));
    NMDX40::VService35SpecificParameters upload;
    EXPECT_EQ("<SERVICE35_SPECIFIC_PARAMETERS>\n" + body + "</SERVICE35_SPECIFIC_PARAMETERS>\n",
              Written<VService35SpecificParametersWriter>(upload));
}

// Session references set to an empty text count as present and give an empty attribute. With no
// parameters inside, the element still has separate start and end tags instead of closing itself.
TEST(Service2fSpecificParametersWriter, EmptyCollectionLeavesTheFrameAlone)
{
    NMDX40::VService2fSpecificParameters parameters;
    parameters.SetSessionRefs(L"");
    EXPECT_EQ("<SERVICE2F_SPECIFIC_PARAMETERS SESSION_REFS=''>\n</SERVICE2F_SPECIFIC_PARAMETERS>\n",
              Written<VService2fSpecificParametersWriter>(parameters));
}

// Both attributes are optional here: an unset one is left out, not written as empty. After the ID
// is set, the start tag gains only that attribute, since the sessions are still unset.
TEST(ServiceSpecificParametersWriters, NoIdNoSessionsGivesBareStartTag)
{
    NMDX40::VService22SpecificParameters parameters;
    parameters.SetMaxElementsInRequest(L"1");
    EXPECT_EQ("<SERVICE22_SPECIFIC_PARAMETERS>\n"
              "  <MAX_ELEMENTS_IN_REQUEST>1</MAX_ELEMENTS_IN_REQUEST>\n"
              "</SERVICE22_SPECIFIC_PARAMETERS>\n",
              Written<VService22SpecificParametersWriter>(parameters));
    parameters.SetId(L"only_id");
    EXPECT_EQ(0u, Written<VService22SpecificParametersWriter>(parameters).find(
                      "<SERVICE22_SPECIFIC_PARAMETERS ID='only_id'>\n"));
}

// Unlike sessions, codes and services, these numbers are plain decimal.
class DecimalNumber : public ::testing::TestWithParam<unsigned int> {};

// Runs the same number through three writers that must agree on the format. The comparisons are
// exact, so they also show that an unset name is still written, while an unset description or
// transmission rate is not.
TEST_P(DecimalNumber, FormatModeAndIoControlNumbers)
{
    const unsigned int number = GetParam();
    const std::string line = "  <NUMBER>" + std::to_string(number) + "</NUMBER>\n";

    NMDX40::VDataFormatIdentifier format;
    format.SetNumber(number);
    EXPECT_EQ("<DATA_FORMAT_IDENTIFIER>\n  <NAME></NAME>\n" + line + "</DATA_FORMAT_IDENTIFIER>\n",
              Written<VDataFormatIdentifierWriter>(format));

    NMDX40::VTransmissionModeSupported mode;
    mode.SetNumber(number);
    EXPECT_EQ("<TRANSMISSION_MODE_SUPPORTED>\n  <NAME></NAME>\n" + line + "</TRANSMISSION_MODE_SUPPORTED>\n",
              Written<VTransmissionModeSupportedWriter>(mode));

    NMDX40::VIoControlParameter io;
    io.SetNumber(number);
    // Of the three elements, only this one carries an ID attribute when no ID was set.
    EXPECT_EQ("<IO_CONTROL_PARAMETER ID=''>\n  <NAME></NAME>\n" + line + "</IO_CONTROL_PARAMETER>\n",
              Written<VIoControlParameterWriter>(io));
}

// 10 would read differently in hexadecimal, 300 does not fit in one byte and would shrink to 44 if
// cut to eight bits, and 4294967295 is the largest 32-bit value, which would turn into -1 if
// treated as signed. GoogleTest builds the test names from the values themselves.
INSTANTIATE_TEST_SUITE_P(Cases, DecimalNumber, ::testing::Values(0u, 3u, 10u, 300u, 4294967295u),
                         ::testing::PrintToStringParamName());

} // namespace
