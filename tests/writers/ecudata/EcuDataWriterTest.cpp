/*
 * Checks how the ECU data writer arranges its sections: which wrapper elements appear without
 * content, which need to be present in the model, and in what order they stand. DIDs are compared
 * in full, while elements that belong to other writers are first replaced by bracketed markers, so
 * a change inside them does not break these tests. The DID and routine wrappers are written for an
 * empty model too; memory areas, trouble codes and security data leave nothing unless they were
 * made. The last test follows an invalid DID type through the container.
 */
#include "support/WriterCapture.h"

#include "writers/ecudata/VEcuDataWriter.h"

#include <functional>
#include <string>
#include <vector>

using namespace NRoMDX30Writer;
using namespace NTest;

namespace {

// Elements written by the writers of other areas; only their places are checked here.
std::string MarkOtherAreas(const std::string& text)
{
    // The list names elements and not their wrappers, so MEMORY_AREAS and SECURITY_DATA remain in
    // the text and are still compared.
    return MarkDelegated(text, {"DIAGNOSTIC_TROUBLE_CODES", "ROUTINE", "MEMORY_AREA", "CONFIGURATION_DATA",
                                "FIXED_BYTES", "FALSE_ACCESS_DATA"});
}

// Used for literal expectations, in which a delegated element is written as its name in brackets,
// for example [FALSE_ACCESS_DATA]. The name list repeats the one in MarkOtherAreas, so a newly
// delegated element has to be added to both.
void ExpectWithOtherAreas(const std::string& actual, const std::string& expected)
{
    ExpectWithDelegated(actual, expected,
                        {"DIAGNOSTIC_TROUBLE_CODES", "ROUTINE", "MEMORY_AREA", "CONFIGURATION_DATA", "FIXED_BYTES",
                         "FALSE_ACCESS_DATA"});
}

VWriterOutput WriteEcuData(const std::function<void(NMDX40::VEcuData&)>& build)
{
    return WriteModel<VEcuDataWriter, NMDX40::VEcuData>(build);
}

// Puts every section into one container. Comments and instructions are set on the container, on
// collections and on the security data, because the writer treats them differently: collections
// with a wrapper carry them, security data drops them.
TEST(EcuDataContainerWriter, FullEcuData)
{
    NMDX40::VEcuData ecuData;
    ecuData.SetComment(L"engine control unit");
    ecuData.EditProcessingInstructions().Add(L"generator", L"v2");

    NMDX40::VDidCollection& dids = ecuData.MakeDidCollection();
    dids.SetComment(L"identification DIDs");
    dids.EditProcessingInstructions().Add(L"sort", L"by number");
    NMDX40::VDid& vin = dids.Add();
    vin.SetId(L"DID_F190");
    vin.SetName(L"VIN");
    vin.SetNumber(0xF190);
    vin.SetByteSize(17);
    NMDX40::VDid& big = dids.Add();
    big.SetId(L"DID_BIG");
    big.SetName(L"Wide number");
    // Needs five digits. Cut to four it would read 0xF190, the same number as the DID before it.
    big.SetNumber(0x1F190);
    big.SetDidType(static_cast<NMDX40::VDidType>(2));
    big.MakeAccessParameters();

    ecuData.MakeDiagnosticTroubleCodes();

    NMDX40::VRoutineCollection& routines = ecuData.MakeRoutineCollection();
    routines.SetComment(L"routines");
    routines.Add().SetNumber(0x0203);
    routines.Add().SetNumber(0xFF00);

    NMDX40::VMemoryAreaCollection& areas = ecuData.MakeMemoryAreaCollection();
    areas.EditProcessingInstructions().Add(L"layout", L"flash");
    areas.Add().SetStartAddress(0x8000);

    ecuData.MakeConfigurationData().MakeCdidCollection().Add().SetNumber(1);

    NMDX40::VSecurityData& security = ecuData.MakeSecurityData();
    // Unlike the comments of the DID and routine collections, this one has no place in the output.
    security.SetComment(L"not written");
    security.EditProcessingInstructions().Add(L"pi", L"not written");
    security.MakeFixedBytes().Add().SetSecurityRefs(L"SEC_1");
    security.MakeFalseAccessData().Add().SetSecurityRefs(L"SEC_1");

    const VWriterOutput out = Capture([&] { VEcuDataWriter().Write(ecuData); });
    // The markers keep the golden file limited to the container's own output and the DIDs.
    NTest::ExpectGolden(MarkOtherAreas(out.text), "writers/ecudata/ecu_data_full.xml");
    EXPECT_TRUE(out.log.empty());
}

// Each case changes one section of an otherwise empty model, so a difference in the body can be
// traced to that section.
TEST(EcuDataContainerWriter, WrappersAndSections)
{
    // The part that an empty model already yields. Cases that only add something after the routine
    // wrapper append to it; those that change or split the two wrappers spell out their whole
    // body.
    const std::string didAndRoutineWrappers =
        "  <DATA_IDENTIFIERS>\n"
        "  </DATA_IDENTIFIERS>\n"
        "  <ROUTINE_IDENTIFIERS>\n"
        "  </ROUTINE_IDENTIFIERS>\n";

    struct VCase {
        const char* pWhat;
        std::function<void(NMDX40::VEcuData&)> build;
        // A std::string and not a literal, because several cases build it by appending to
        // didAndRoutineWrappers.
        std::string body;  // between the ECU data element's tags
    };
    const std::vector<VCase> cases = {
        {"nothing: the DID and routine wrappers only", [](NMDX40::VEcuData&) {}, didAndRoutineWrappers},
        {"an empty memory-area collection: an empty wrapper",
         [](NMDX40::VEcuData& e) { e.MakeMemoryAreaCollection(); },
         didAndRoutineWrappers +
             "  <MEMORY_AREAS>\n"
             "  </MEMORY_AREAS>\n"},
        {"memory areas in the model but no Has test: no wrapper",
         [](NMDX40::VEcuData& e) {
             // An area is added before the clear, so the missing wrapper shows that presence in
             // the model decides and not leftover elements.
             e.MakeMemoryAreaCollection().Add();
             e.ClearMemoryAreaCollection();
         },
         didAndRoutineWrappers},
        {"a DID collection with a comment and no DIDs: the wrapper holds the comment",
         [](NMDX40::VEcuData& e) { e.MakeDidCollection().SetComment(L"none yet"); },
         "  <DATA_IDENTIFIERS>\n"
         "<!--none yet\n"
         "-->\n"
         "  </DATA_IDENTIFIERS>\n"
         "  <ROUTINE_IDENTIFIERS>\n"
         "  </ROUTINE_IDENTIFIERS>\n"},
        {"the routine collection's instructions inside its wrapper",
         [](NMDX40::VEcuData& e) { e.MakeRoutineCollection().EditProcessingInstructions().Add(L"a", L"b"); },
         "  <DATA_IDENTIFIERS>\n"
         "  </DATA_IDENTIFIERS>\n"
         "  <ROUTINE_IDENTIFIERS>\n"
         "    <?a b?>\n"
         "  </ROUTINE_IDENTIFIERS>\n"},
        {"the DTCs between the DID and the routine wrappers",
         [](NMDX40::VEcuData& e) { e.MakeDiagnosticTroubleCodes(); },
         "  <DATA_IDENTIFIERS>\n"
         "  </DATA_IDENTIFIERS>\n"
         "  [DIAGNOSTIC_TROUBLE_CODES]\n"
         "  <ROUTINE_IDENTIFIERS>\n"
         "  </ROUTINE_IDENTIFIERS>\n"},
        {"empty security data: one empty element, last",
         [](NMDX40::VEcuData& e) {
             NMDX40::VSecurityData& security = e.MakeSecurityData();
             security.SetComment(L"not written");
             security.EditProcessingInstructions().Add(L"p", L"not written");
             // Made after the security data, yet expected before it: the order of the sections
             // does not follow the order of building.
             e.MakeMemoryAreaCollection();
         },
         didAndRoutineWrappers +
             "  <MEMORY_AREAS>\n"
             "  </MEMORY_AREAS>\n"
             "  <SECURITY_DATA/>\n"},
        {"security data with an empty fixed-bytes collection: start and end tag",
         [](NMDX40::VEcuData& e) { e.MakeSecurityData().MakeFixedBytes(); },
         didAndRoutineWrappers +
             "  <SECURITY_DATA>\n"
             "  </SECURITY_DATA>\n"},
        {"security data with false access data only, no comment",
         [](NMDX40::VEcuData& e) {
             NMDX40::VSecurityData& security = e.MakeSecurityData();
             security.SetComment(L"not written");
             // The entry itself stays unset. Its content belongs to another writer, and only its
             // place inside SECURITY_DATA matters here.
             security.MakeFalseAccessData().Add();
         },
         didAndRoutineWrappers +
             "  <SECURITY_DATA>\n"
             "    [FALSE_ACCESS_DATA]\n"
             "  </SECURITY_DATA>\n"},
    };
    for (const VCase& c : cases) {
        SCOPED_TRACE(c.pWhat);
        const VWriterOutput out = WriteEcuData(c.build);
        ExpectWithOtherAreas(out.text, "<ECU_DATA>\n" + c.body + "</ECU_DATA>\n");
        // None of these cases holds an invalid value, so an entry here would mean that a missing
        // section was reported as an error.
        EXPECT_TRUE(out.log.empty());
    }
}

// The bad type must affect one line only: the first DID loses its DID_TYPE, and the second one,
// with the default type, is written completely after it.
TEST(EcuDataContainerWriter, InvalidDidTypeInsideTheContainer)
{
    const VWriterOutput out = WriteEcuData([](NMDX40::VEcuData& e) {
        NMDX40::VDid& did = e.MakeDidCollection().Add();
        did.SetId(L"D");
        did.SetNumber(0x22);
        did.SetDidType(static_cast<NMDX40::VDidType>(5));
        // The second MakeDidCollection call has to extend the existing collection; the expected
        // text contains both DIDs.
        e.MakeDidCollection().Add().SetId(L"E");
    });
    // Compared without markers because no element of another area is present, which also fixes the
    // indentation of a DID two levels deep.
    EXPECT_EQ(out.text, "<ECU_DATA>\n"
                        "  <DATA_IDENTIFIERS>\n"
                        "    <DID ID='D'>\n"
                        "      <NAME></NAME>\n"
                        "      <NUMBER>0x0022</NUMBER>\n"
                        "    </DID>\n"
                        "    <DID ID='E'>\n"
                        "      <NAME></NAME>\n"
                        "      <NUMBER>0x0000</NUMBER>\n"
                        "      <DID_TYPE>IDENTIFICATION</DID_TYPE>\n"
                        "    </DID>\n"
                        "  </DATA_IDENTIFIERS>\n"
                        "  <ROUTINE_IDENTIFIERS>\n"
                        "  </ROUTINE_IDENTIFIERS>\n"
                        "</ECU_DATA>\n");
    // One entry for two DIDs: the valid one adds nothing to the log.
    EXPECT_EQ(out.log, std::vector<std::string>{"0: Invalid Enum Value : 'DidType' of type 'DidType'"});
}

} // namespace
