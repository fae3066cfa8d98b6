// Protocol, physical and link layers, connectors, pins, network layer and
// maximum message sizes.
#include "writers/protocol/VMaxMsgSizeWriter.h"
#include "writers/protocol/VNetworkLayerWriter.h"
#include "writers/protocol/VPhysicalAndLinkLayerWriter.h"
#include "writers/protocol/VPinWriter.h"
#include "writers/protocol/VProtocolWriter.h"

#include "support/WriterCapture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

using namespace NRoMDX30Writer;

namespace {

using NMDX40::VCircuitry;
using NMDX40::VConstraintYesNo;

// Gives a layer just the fields that kLayerHead spells out, with circuitry 0. Tests that build
// their expected text from kLayerHead depend on these exact values, so a change here must be made
// there too.
void FillLayer(NMDX40::VPhysicalAndLinkLayer& layer)
{
    layer.SetId(L"pll_can");
    layer.SetName(L"CAN");
    layer.SetCircuitry(VCircuitry{0});
    layer.SetDataRate(L"500000");
    layer.SetAddressSize(L"11");
    layer.SetPhysicalAddress(L"0x7E0");
}

using NTest::Written;

// Fills the parts of a protocol that these tests use and compares the whole output with a stored
// file. That pins element order, indentation and escaping together, while the smaller tests below
// isolate single rules.
TEST(ProtocolWriter, FullProtocolMatchesGolden)
{
    NMDX40::VProtocol protocol;
    protocol.SetComment(L"protocol & layers");
    protocol.EditProcessingInstructions().Add(L"editor", L"fold='yes'");

    // The reference is used up before the second layer is added, so the test does not rely on
    // entries keeping their place when the collection grows.
    NMDX40::VPhysicalAndLinkLayer& can = protocol.MakePhysicalAndLinkLayer().Add();
    FillLayer(can);
    can.SetDepRef(L"dep_can");
    can.SetComment(L"main bus");
    // Replaces the 0 from FillLayer, so the golden text shows the last valid circuitry,
    // LOW_SPEED_CAN, instead of the default one.
    can.SetCircuitry(VCircuitry{2});
    NMDX40::VConnector& connector = can.MakeConnector();
    connector.SetComment(L"OBD socket");
    connector.SetName(L"OBD");
    NMDX40::VPin& high = connector.MakePin().Add();
    high.SetName(L"CAN_H");
    high.SetNumber(6);
    high.EditProcessingInstructions().Add(L"pin", L"high");
    NMDX40::VPin& low = connector.MakePin().Add();
    low.SetName(L"CAN_L");
    low.SetNumber(14);
    can.SetFunctionalAddress(L"0x7DF");
    can.SetSecondaryFunctionalAddress(L"0x7DE");
    can.SetResponseAddress(L"0x7E8");
    // The empty entry in the middle checks that entries are written by position and not skipped
    // when they have no text.
    can.MakeUudtResponseAddresses() = {L"0x5E8", L"", L"0x5E9"};

    // The second layer keeps only what is always written, all of it empty.
    protocol.MakePhysicalAndLinkLayer().Add();

    NMDX40::VNetworkLayer& network = protocol.MakeNetworkLayer();
    network.SetComment(L"timing");
    network.SetDeltaP2(L"50");
    // Value 1 is the NO of this enum; the Gateway cases below list the full mapping.
    network.SetGateway(VConstraintYesNo{1});
    network.SetSubNode(L"node <1>");
    NMDX40::VMaxMsgSize& sized = network.MakeMaxMsgSize().Add();
    sized.SetId(L"mms_default");
    sized.SetSessionRefs(L"ses_default ses_extended");
    sized.SetBaseMember(L"4095");
    // The writer of this element ignores comments, so this text must not turn up in the golden
    // file.
    sized.SetComment(L"never written");
    network.MakeMaxMsgSize().Add();

    NTest::ExpectGolden(Written<VProtocolWriter>(protocol), "writers/protocol/protocol.xml");
}

// An unset comment writes nothing, while a comment set to an empty text still writes its two
// marker lines. The comment markers stand at the left margin, but the processing instruction is
// indented like a child element.
TEST(ProtocolWriter, EmptyProtocolHoldsOnlyItsCommentAndInstructions)
{
    NMDX40::VProtocol protocol;
    EXPECT_EQ("<PROTOCOL>\n</PROTOCOL>\n", Written<VProtocolWriter>(protocol));

    protocol.SetComment(L"");
    protocol.EditProcessingInstructions().Add(L"a", L"b");
    EXPECT_EQ("<PROTOCOL>\n<!--\n-->\n  <?a b?>\n</PROTOCOL>\n", Written<VProtocolWriter>(protocol));
}

TEST(ProtocolWriter, LayersComeInModelOrderBeforeTheNetworkLayer)
{
    NMDX40::VProtocol protocol;
    // The network layer is filled first on purpose: the order in the output must come from the
    // writer, not from the order of the calls.
    protocol.MakeNetworkLayer().SetDeltaP2(L"25");
    protocol.MakePhysicalAndLinkLayer().Add().SetId(L"first");
    protocol.MakePhysicalAndLinkLayer().Add().SetId(L"second");
    const std::string text = Written<VProtocolWriter>(protocol);
    const auto first = text.find("<PHYSICAL_AND_LINK_LAYER ID='first'>");
    const auto second = text.find("<PHYSICAL_AND_LINK_LAYER ID='second'>");
    const auto network = text.find("<NETWORK_LAYER>");
    // These checks must stop the test, because npos is the largest value of its type. If the
    // network layer were missing, the comparison of second with network would still hold.
    ASSERT_NE(std::string::npos, first);
    ASSERT_NE(std::string::npos, second);
    ASSERT_NE(std::string::npos, network);
    EXPECT_LT(first, second);
    EXPECT_LT(second, network);
    // Searching without angle brackets catches a start tag, an end tag and an empty element alike.
    EXPECT_EQ(std::string::npos, text.find("APPLICATION_LAYER"));
}

// The head of a layer element up to "PHYSICAL_ADDRESS", with circuitry value 0.
const std::string kLayerHead = "<PHYSICAL_AND_LINK_LAYER ID='pll_can'>\n"
                               "  <NAME>CAN</NAME>\n"
                               "  <CIRCUITRY>HIGH_SPEED_CAN</CIRCUITRY>\n"
                               "  <DATA_RATE>500000</DATA_RATE>\n"
                               "  <ADDRESS_SIZE>11</ADDRESS_SIZE>\n"
                               "  <PHYSICAL_ADDRESS>0x7E0</PHYSICAL_ADDRESS>\n";

// One row of the table: how the address list is prepared and what the writer must make of it.
struct VUudtCase {
    const char* pName;
    // Decides whether the list counts as present at the time of writing, whatever was added to it
    // before.
    bool present;
    std::vector<const wchar_t*> entries;
    // The text expected between the physical address and the end tag of the layer; empty when no
    // wrapper may appear.
    const char* pExpectedTail;
};

// Shows that the presence of the list, not its number of entries, decides whether the wrapper is
// written.
class UudtResponseAddresses : public ::testing::TestWithParam<VUudtCase> {};

TEST_P(UudtResponseAddresses, WrittenWheneverPresentEntriesByIndex)
{
    NMDX40::VPhysicalAndLinkLayer layer;
    FillLayer(layer);
    for (const wchar_t* pEntry : GetParam().entries) layer.MakeUudtResponseAddresses().Add(pEntry);
    // Runs after the entries were added. Asking for the list again must keep them, as the
    // three-entry case expects, and with no entries this call alone makes the list present.
    // Clearing takes back the presence that adding an entry gave.
    if (GetParam().present) layer.MakeUudtResponseAddresses();
    else layer.ClearUudtResponseAddresses();
    EXPECT_EQ(kLayerHead + GetParam().pExpectedTail + "</PHYSICAL_AND_LINK_LAYER>\n",
              Written<VPhysicalAndLinkLayerWriter>(layer));
}

// The last argument turns pName into the test name, so each pName must be unique and hold only
// letters, digits or underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(
    Cases, UudtResponseAddresses,
    ::testing::Values(
        VUudtCase{"Absent", false, {}, ""},
        VUudtCase{"AbsentWithEntries", false, {L"0x5E8"}, ""},
        VUudtCase{"PresentAndEmpty", true, {}, "  <UUDT_RESPONSE_ADDRESSES>\n  </UUDT_RESPONSE_ADDRESSES>\n"},
        VUudtCase{"ThreeWithEmptySecond", true, {L"0x5E8", L"", L"0x5E9"},
                  "  <UUDT_RESPONSE_ADDRESSES>\n"
                  "    <UUDT_ADDRESS>0x5E8</UUDT_ADDRESS>\n"
                  "    <UUDT_ADDRESS></UUDT_ADDRESS>\n"
                  "    <UUDT_ADDRESS>0x5E9</UUDT_ADDRESS>\n"
                  "  </UUDT_RESPONSE_ADDRESSES>\n"}),
    [](const ::testing::TestParamInfo<VUudtCase>& info) { return std::string(info.param.pName); });

// The searched text runs from the wrapper's start tag straight into its first entry, so a comment
// line written between them would break the match.
TEST(PhysicalAndLinkLayerWriter, UudtWrapperCarriesNoCommentEvenWhenTheLayerHasOne)
{
    NMDX40::VPhysicalAndLinkLayer layer;
    FillLayer(layer);
    layer.SetComment(L"layer");
    layer.MakeUudtResponseAddresses().Add(L"0x5E8");
    const std::string text = Written<VPhysicalAndLinkLayerWriter>(layer);
    EXPECT_NE(std::string::npos, text.find("  <UUDT_RESPONSE_ADDRESSES>\n    <UUDT_ADDRESS>0x5E8</UUDT_ADDRESS>\n"));
}

// A layer with nothing set still writes its ID and five child elements. The default circuitry
// gives HIGH_SPEED_CAN, the text for value 0, while optional parts such as the connector and the
// functional address stay out.
TEST(PhysicalAndLinkLayerWriter, EmptyTextsAreStillWritten)
{
    NMDX40::VPhysicalAndLinkLayer layer;
    EXPECT_EQ("<PHYSICAL_AND_LINK_LAYER ID=''>\n"
              "  <NAME></NAME>\n"
              "  <CIRCUITRY>HIGH_SPEED_CAN</CIRCUITRY>\n"
              "  <DATA_RATE></DATA_RATE>\n"
              "  <ADDRESS_SIZE></ADDRESS_SIZE>\n"
              "  <PHYSICAL_ADDRESS></PHYSICAL_ADDRESS>\n"
              "</PHYSICAL_AND_LINK_LAYER>\n",
              Written<VPhysicalAndLinkLayerWriter>(layer));
}

// Valid circuitry values are 0 to 2, so 3 is the first one past the end. The writer drops the
// whole CIRCUITRY element, logs one line and carries on; the connector, whose place is between
// circuitry and data rate, then directly follows the name.
TEST(PhysicalAndLinkLayerWriter, InvalidCircuitryIsLoggedAndLeftOutTheRestFollows)
{
    NMDX40::VPhysicalAndLinkLayer layer;
    FillLayer(layer);
    layer.SetCircuitry(VCircuitry{3});
    layer.MakeConnector().SetName(L"OBD");
    // Must exist before the writer runs, since the message is logged during writing.
    NTest::VLogCapture log;
    EXPECT_EQ("<PHYSICAL_AND_LINK_LAYER ID='pll_can'>\n"
              "  <NAME>CAN</NAME>\n"
              "  <CONNECTOR>\n"
              "    <NAME>OBD</NAME>\n"
              "  </CONNECTOR>\n"
              "  <DATA_RATE>500000</DATA_RATE>\n"
              "  <ADDRESS_SIZE>11</ADDRESS_SIZE>\n"
              "  <PHYSICAL_ADDRESS>0x7E0</PHYSICAL_ADDRESS>\n"
              "</PHYSICAL_AND_LINK_LAYER>\n",
              Written<VPhysicalAndLinkLayerWriter>(layer));
    EXPECT_EQ(std::vector<std::string>{"0: Invalid Enum Value : 'Circuitry' of type 'Circuitry'"}, log.Lines());
}

// Counterpart to the test above: 2 lies just below the bound, so it must give its text and leave
// the log empty.
TEST(PhysicalAndLinkLayerWriter, LastValidCircuitryIsWrittenWithoutLog)
{
    NMDX40::VPhysicalAndLinkLayer layer;
    FillLayer(layer);
    layer.SetCircuitry(VCircuitry{2});
    NTest::VLogCapture log;
    EXPECT_NE(std::string::npos,
              Written<VPhysicalAndLinkLayerWriter>(layer).find("  <CIRCUITRY>LOW_SPEED_CAN</CIRCUITRY>\n"));
    EXPECT_TRUE(log.Lines().empty());
}

// In hexadecimal 255 would come out as 0xFF, the form used for service numbers, so this value
// tells the two formats apart.
TEST(PinWriter, NumberIsDecimal)
{
    NMDX40::VPin pin;
    pin.SetName(L"K");
    pin.SetNumber(255);
    EXPECT_EQ("<PIN>\n  <NAME>K</NAME>\n  <NUMBER>255</NUMBER>\n</PIN>\n", Written<VPinWriter>(pin));
}

// One row for the optional gateway flag of a network layer.
struct VGatewayCase {
    const char* pName;
    bool present;
    // Handed to the model only when present is true.
    unsigned int value;
    // The complete line with indentation and line break, or an empty text when the element must be
    // missing.
    const char* pGatewayLine;
    std::vector<std::string> logLines;
};

class Gateway : public ::testing::TestWithParam<VGatewayCase> {};

// The elements before and after the gateway are the same in each case, so the exact comparison
// shows both its position and that leaving it out disturbs nothing else.
TEST_P(Gateway, WrittenBetweenDeltaP2AndSubNodeWhenPresentAndValid)
{
    NMDX40::VNetworkLayer network;
    network.SetDeltaP2(L"50");
    if (GetParam().present) network.SetGateway(VConstraintYesNo{GetParam().value});
    network.SetSubNode(L"2");
    network.MakeMaxMsgSize().Add().SetBaseMember(L"8");
    NTest::VLogCapture log;
    EXPECT_EQ(std::string("<NETWORK_LAYER>\n  <DELTA_P2>50</DELTA_P2>\n") + GetParam().pGatewayLine +
                  "  <SUB_NODE>2</SUB_NODE>\n"
                  "  <MAX_MSG_SIZE SESSION_REFS=''>8</MAX_MSG_SIZE>\n"
                  "</NETWORK_LAYER>\n",
              Written<VNetworkLayerWriter>(network));
    EXPECT_EQ(GetParam().logLines, log.Lines());
}

// Values 0, 1 and 2 have texts. Value 3 equals the bound and counts as invalid: the element is
// left out and one line is logged.
INSTANTIATE_TEST_SUITE_P(
    Cases, Gateway,
    ::testing::Values(VGatewayCase{"Absent", false, 0, "", {}},
                      VGatewayCase{"AbsentInvalidNotLookedAt", false, 7, "", {}},
                      VGatewayCase{"Yes", true, 0, "  <GATEWAY>YES</GATEWAY>\n", {}},
                      VGatewayCase{"No", true, 1, "  <GATEWAY>NO</GATEWAY>\n", {}},
                      VGatewayCase{"NotApplicable", true, 2, "  <GATEWAY>NOT_APPLICABLE</GATEWAY>\n", {}},
                      VGatewayCase{"AtBound", true, 3, "",
                                   {"0: Invalid Enum Value : 'Gateway' of type 'ConstraintYesNo'"}}),
    [](const ::testing::TestParamInfo<VGatewayCase>& info) { return std::string(info.param.pName); });

// Without text the element closes itself. An unset ID is omitted, but SESSION_REFS is written even
// when it is empty. The same object is then filled and written again, with its comment and
// instruction still set and still ignored.
TEST(MaxMsgSizeWriter, WithoutIdAndTextIsEmptyElementWithEmptySessionRefs)
{
    NMDX40::VMaxMsgSize size;
    size.SetComment(L"not written");
    size.EditProcessingInstructions().Add(L"not", L"written");
    EXPECT_EQ("<MAX_MSG_SIZE SESSION_REFS=''/>\n", Written<VMaxMsgSizeWriter>(size));

    size.SetId(L"m1");
    size.SetSessionRefs(L"s1 s2");
    size.SetBaseMember(L"4095");
    EXPECT_EQ("<MAX_MSG_SIZE ID='m1' SESSION_REFS='s1 s2'>4095</MAX_MSG_SIZE>\n", Written<VMaxMsgSizeWriter>(size));
}

} // namespace
