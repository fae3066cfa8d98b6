/*
 * Checks the XML text that the writers for a DID, its access parameters and its access rights
 * produce. Each test fills a fresh model, runs a writer on it while the output is captured, and
 * compares the text with a literal string or a golden file; two tests also look at the log. The
 * literal comparisons are exact, so element order, attribute order and indentation are all fixed
 * here. An optional part depends on having been set in the model, not on its value, which is why
 * some cases set empty texts or clear a part again.
 */
#include "support/WriterCapture.h"

#include "writers/ecudata/VDidAccessParametersWriter.h"
#include "writers/ecudata/VDidWriter.h"
#include "writers/ecudata/VPeriodicWriter.h"
#include "writers/ecudata/VReadableWriter.h"
#include "writers/ecudata/VWriteableWriter.h"

#include <functional>
#include <string>
#include <vector>

using namespace NRoMDX30Writer;
using namespace NTest;

namespace {

// The cast lets a test store a number for which the writer has no text, such as 5 in the DidType
// test.
NMDX40::VDidType DidType(unsigned int value) { return static_cast<NMDX40::VDidType>(value); }

// The callback fills the model that is then written; an empty callback therefore shows the output
// for the model's defaults.
VWriterOutput WriteDid(const std::function<void(NMDX40::VDid&)>& build)
{
    return WriteModel<VDidWriter, NMDX40::VDid>(build);
}

VWriterOutput WriteAccessParameters(const std::function<void(NMDX40::VDidAccessParameters&)>& build)
{
    return WriteModel<VDidAccessParametersWriter, NMDX40::VDidAccessParameters>(build);
}

// Fills the DID broadly, so that the golden file fixes the order of attributes and children in one
// place. The smaller tests below pin down single rules that would be hard to spot in it.
TEST(EcuDataDidWriter, FullDid)
{
    NMDX40::VDid did;
    did.SetId(L"DID_F190");
    did.SetDepRef(L"DEP_VIN");
    did.SetAudience(L"SUPPLIER OEM");
    did.SetComment(L"vehicle identification");
    did.EditProcessingInstructions().Add(L"origin", L"spreadsheet row 12");
    // The angle brackets are markup characters, so the golden comparison also covers escaping in
    // element text.
    did.SetName(L"VIN <17 characters>");
    did.SetShortname(L"VIN");
    did.SetNumber(0xF190);
    did.SetDescription(L"Vehicle identification number");
    did.SetByteSize(17);
    did.SetDidType(DidType(0));

    NMDX40::VDidAccessParameters& access = did.MakeAccessParameters();
    // Texts such as this one mark content that must stay out of the output. Should a writer start
    // to emit the comment or the instruction, the golden comparison fails and the text itself
    // names the reason.
    access.SetComment(L"not written");
    access.EditProcessingInstructions().Add(L"pi", L"not written");
    NMDX40::VReadable& readable = access.MakeReadable();
    readable.SetServiceRefs(L"SRV_22");
    readable.SetSessionRefs(L"SES_DEF SES_EXT");
    readable.SetComment(L"not written");
    NMDX40::VWriteable& writeable = access.MakeWriteable();
    writeable.SetServiceRefs(L"SRV_2E");
    writeable.SetSessionRefs(L"SES_EXT");
    writeable.SetSecurityRefs(L"SEC_1");
    NMDX40::VPeriodic& periodic = access.MakePeriodic();
    periodic.SetServiceRefs(L"SRV_2A");
    periodic.SetSessionRefs(L"SES_EXT");
    // The two controllables are opposites: this one has neither security references, sub-field
    // references nor conditions, the next one has them all. Each reference returned by Add is
    // finished with before the next Add, so the test does not rely on it staying valid while the
    // collection grows.
    NMDX40::VControllable& plain = access.MakeControllable().Add();
    plain.SetServiceRefs(L"SRV_2F");
    plain.SetSessionRefs(L"SES_EXT");
    plain.SetIocpRefs(L"IOCP_3");
    plain.SetComment(L"not written");
    NMDX40::VControllable& conditioned = access.MakeControllable().Add();
    conditioned.SetServiceRefs(L"SRV_2F");
    conditioned.SetSessionRefs(L"SES_EXT");
    conditioned.SetSecurityRefs(L"SEC_1");
    conditioned.SetIocpRefs(L"IOCP_0 IOCP_3");
    conditioned.SetSubFieldRefs(L"SF_1");
    conditioned.SetEntryConditions(L"engine off & speed 0");
    conditioned.SetExitConditions(L"ignition off");
    NMDX40::VScalable& scalable = access.MakeScalable();
    scalable.SetServiceRefs(L"SRV_2C");
    scalable.SetSessionRefs(L"SES_EXT");
    scalable.EditProcessingInstructions().Add(L"pi", L"not written");

    NMDX40::VSubFieldCollection& subFields = did.MakeSubField();
    subFields.SetComment(L"no wrapper, not written");
    NMDX40::VSubField& wmi = subFields.Add();
    wmi.SetName(L"WMI");
    // The two sub-fields tile the DID: bits 0 to 23 are 3 bytes and bits 24 to 135 are 14 bytes,
    // together the 17 bytes set above. The low bit is left unset here because its default is 0.
    wmi.SetMostSigBit(23);
    NMDX40::VDataDefinition& definition = wmi.MakeDataDefiniton();
    definition.SetDataType(static_cast<NMDX40::VDataType>(4));
    definition.MakeParameterTypeChoice<NMDX40::VAsciiParameters>().SetAsciiFillValue(L" ");
    NMDX40::VSubField& rest = subFields.Add();
    rest.SetName(L"VDS and VIS");
    rest.SetLeastSigBit(24);
    rest.SetMostSigBit(135);

    did.MakeImplementationStatus().SetMilestone(L"M2");

    const VWriterOutput out = Capture([&] { VDidWriter().Write(did); });
    // The implementation status is another area's element; only its place is checked here.
    NTest::ExpectGolden(MarkDelegated(out.text, {"IMPLEMENTATION_STATUS"}), "writers/ecudata/did_full.xml");
    // Searches the raw text and not the marked one, so it proves that the real start tag is there.
    // The closing bracket in the pattern means that the tag must carry no attributes.
    EXPECT_NE(out.text.find("<IMPLEMENTATION_STATUS>"), std::string::npos);
    EXPECT_TRUE(out.log.empty());
}

// The untouched model separates the fixed parts from the optional ones: SHORTNAME, DESCRIPTION and
// BYTE_SIZE are missing, while DID_TYPE appears because the model's default type has a text.
TEST(EcuDataDidWriter, MinimalDid)
{
    // ID is written always, NAME also when empty, NUMBER in four digits at least.
    EXPECT_EQ(WriteDid([](NMDX40::VDid&) {}).text,
              "<DID ID=''>\n"
              "  <NAME></NAME>\n"
              "  <NUMBER>0x0000</NUMBER>\n"
              "  <DID_TYPE>IDENTIFICATION</DID_TYPE>\n"
              "</DID>\n");
}

// Four digits are a minimum width and not a limit. 0xAB is padded to 0x00AB, whereas 0x10000 keeps
// its five digits; cutting it to four would turn it into 0x0000.
TEST(EcuDataDidWriter, NumberAsFourHexDigitsAtLeast)
{
    const struct {
        unsigned int number;
        const char* pText;
    } cases[] = {
        {0x1, "0x0001"},       {0xAB, "0x00AB"},       {0xF190, "0xF190"},        {0xFFFF, "0xFFFF"},
        {0x10000, "0x10000"},  {0x12345, "0x12345"},   {0xABCDEF, "0xABCDEF"},    {0xFFFFFFFF, "0xFFFFFFFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pText);
        const VWriterOutput out = WriteDid([&c](NMDX40::VDid& d) {
            d.SetId(L"D");
            d.SetNumber(c.number);
            // The size stands next to the number to show that it stays decimal: 12 is written as
            // 12 and not as 0x0C.
            d.SetByteSize(12);
        });
        // The first literal is wrapped in std::string because adding a const char* to a plain
        // literal would be an addition of two pointers and would not compile.
        EXPECT_EQ(out.text, std::string("<DID ID='D'>\n"
                                        "  <NAME></NAME>\n"
                                        "  <NUMBER>") +
                                c.pText +
                                "</NUMBER>\n"
                                "  <BYTE_SIZE>12</BYTE_SIZE>\n"
                                "  <DID_TYPE>IDENTIFICATION</DID_TYPE>\n"
                                "</DID>\n");
    }
}

// Covers the types 1 to 4 and two values outside the range; type 0 is the default seen in the
// tests above. An unknown value costs the DID its type line and adds one log entry.
TEST(EcuDataDidWriter, DidType)
{
    struct VCase {
        // The case 4294967295 is the largest 32-bit value. Read as a signed number it would be -1,
        // which a check against an upper bound alone would let through.
        unsigned int didType;
        const char* pDidTypeLine;  // "" when left out
        bool logged;
    };
    const VCase cases[] = {
        {1, "  <DID_TYPE>CONFIGURATION</DID_TYPE>\n", false},
        {2, "  <DID_TYPE>MEASUREMENT</DID_TYPE>\n", false},
        {3, "  <DID_TYPE>STATUS</DID_TYPE>\n", false},
        {4, "  <DID_TYPE>IO_CONTROL</DID_TYPE>\n", false},
        {5, "", true},
        {4294967295u, "", true},
    };
    for (const VCase& c : cases) {
        // Adds the value to a failure message, since all cases share the same assertions.
        SCOPED_TRACE(c.didType);
        const VWriterOutput out = WriteDid([&c](NMDX40::VDid& d) {
            d.SetId(L"D");
            d.SetName(L"N");
            // The empty description and the size 0 are set on purpose: both must appear as
            // elements, because being set is what counts.
            d.SetDescription(L"");
            d.SetByteSize(0);
            d.SetDidType(DidType(c.didType));
            // Access parameters without any content still leave a trace, the self-closing
            // DID_ACCESS_PARAMETERS element.
            d.MakeAccessParameters();
            // With only the high bit set, the sub-field writes its low bit as 0 and no name at
            // all, unlike the DID, whose NAME is written even when empty.
            d.MakeSubField().Add().SetMostSigBit(7);
        });
        // An invalid type leaves out its child only; the DID stays complete.
        EXPECT_EQ(out.text, std::string("<DID ID='D'>\n"
                                        "  <NAME>N</NAME>\n"
                                        "  <NUMBER>0x0000</NUMBER>\n"
                                        "  <DESCRIPTION></DESCRIPTION>\n"
                                        "  <BYTE_SIZE>0</BYTE_SIZE>\n") +
                                c.pDidTypeLine +
                                "  <DID_ACCESS_PARAMETERS/>\n"
                                "  <SUB_FIELD>\n"
                                "    <LEAST_SIG_BIT>0</LEAST_SIG_BIT>\n"
                                "    <MOST_SIG_BIT>7</MOST_SIG_BIT>\n"
                                "  </SUB_FIELD>\n"
                                "</DID>\n");
        // Comparing the whole vector fixes the number of entries as well as the text, so a second
        // message for the same value would fail too.
        EXPECT_EQ(out.log, c.logged ? std::vector<std::string>{"0: Invalid Enum Value : 'DidType' of type 'DidType'"}
                                    : std::vector<std::string>{});
    }
}

// Sets each part and clears it again. The result must match a DID that never had them, so a writer
// that looked at leftover values instead of asking for presence would fail.
TEST(EcuDataDidWriter, OptionalPartsNeedTheirHasTests)
{
    const VWriterOutput out = WriteDid([](NMDX40::VDid& d) {
        d.SetId(L"D");
        d.SetShortname(L"S");
        d.ClearShortname();
        d.SetByteSize(3);
        d.ClearByteSize();
        // The collection holds a sub-field when it is cleared, so the clear has to hide real
        // content and not just an empty collection.
        d.MakeSubField().Add();
        d.ClearSubField();
        d.MakeAccessParameters();
        d.ClearAccessParameters();
        d.SetAudience(L"A");
        d.ClearAudience();
    });
    EXPECT_EQ(out.text, "<DID ID='D'>\n"
                        "  <NAME></NAME>\n"
                        "  <NUMBER>0x0000</NUMBER>\n"
                        "  <DID_TYPE>IDENTIFICATION</DID_TYPE>\n"
                        "</DID>\n");
}

TEST(EcuDataDidWriter, AccessParameters)
{
    // The expected text is the whole output of the access parameters writer, hence without the
    // indentation it has inside a DID.
    struct VCase {
        const char* pWhat;
        std::function<void(NMDX40::VDidAccessParameters&)> build;
        const char* pExpected;
    };
    const std::vector<VCase> cases = {
        {"nothing in them: an empty element, comment and instructions dropped",
         [](NMDX40::VDidAccessParameters& a) {
             a.SetComment(L"c");
             a.EditProcessingInstructions().Add(L"p", L"q");
         },
         "<DID_ACCESS_PARAMETERS/>\n"},
        {"an empty controllable collection is enough for content",
         [](NMDX40::VDidAccessParameters& a) { a.MakeControllable(); },
         "<DID_ACCESS_PARAMETERS>\n"
         "</DID_ACCESS_PARAMETERS>\n"},
        {"readable without security references",
         [](NMDX40::VDidAccessParameters& a) {
             // Relies on the second MakeReadable call returning the object made by the first. A
             // new object each time would lose SRV_22, and the expected line needs both
             // references.
             a.MakeReadable().SetServiceRefs(L"SRV_22");
             a.MakeReadable().SetSessionRefs(L"SES_1");
         },
         "<DID_ACCESS_PARAMETERS>\n"
         "  <READABLE SERVICE_REFS='SRV_22' SESSION_REFS='SES_1'/>\n"
         "</DID_ACCESS_PARAMETERS>\n"},
        {"reference texts unchanged but escaped, empty ones still written",
         [](NMDX40::VDidAccessParameters& a) {
             // In attribute values the apostrophe becomes &#39; and the ampersand &#38;, while the
             // blank between two references stays as it is.
             a.MakeWriteable().SetServiceRefs(L"S'1 S&2");
             // Security references appear only once set, even to an empty text. The session
             // references are never set here and are written as an empty attribute nonetheless.
             a.MakeWriteable().SetSecurityRefs(L"");
         },
         "<DID_ACCESS_PARAMETERS>\n"
         "  <WRITEABLE SERVICE_REFS='S&#39;1 S&#38;2' SESSION_REFS='' SECURITY_REFS=''/>\n"
         "</DID_ACCESS_PARAMETERS>\n"},
        {"two controllables after periodic and before scalable",
         [](NMDX40::VDidAccessParameters& a) {
             // The parts are built in the order scalable, controllable, periodic, so the expected
             // order can only come from the writer.
             a.MakeScalable().SetServiceRefs(L"SC");
             NMDX40::VControllable& first = a.MakeControllable().Add();
             first.SetServiceRefs(L"C1");
             first.SetIocpRefs(L"I1");
             NMDX40::VControllable& second = a.MakeControllable().Add();
             second.SetServiceRefs(L"C2");
             // Even empty entry conditions are a child element, so this controllable gets a start
             // and an end tag, whereas the first one closes itself.
             second.SetEntryConditions(L"");
             a.MakePeriodic().SetSecurityRefs(L"SEC");
         },
         "<DID_ACCESS_PARAMETERS>\n"
         "  <PERIODIC SERVICE_REFS='' SESSION_REFS='' SECURITY_REFS='SEC'/>\n"
         "  <CONTROLLABLE SERVICE_REFS='C1' SESSION_REFS='' IOCP_REFS='I1'/>\n"
         "  <CONTROLLABLE SERVICE_REFS='C2' SESSION_REFS='' IOCP_REFS=''>\n"
         "    <ENTRY_CONDITIONS></ENTRY_CONDITIONS>\n"
         "  </CONTROLLABLE>\n"
         "  <SCALABLE SERVICE_REFS='SC' SESSION_REFS=''/>\n"
         "</DID_ACCESS_PARAMETERS>\n"},
        {"controllable with exit conditions only and every reference",
         [](NMDX40::VDidAccessParameters& a) {
             // Sets every reference attribute to fix their order, and leaves out the entry
             // conditions to show that the exit conditions do not depend on them.
             NMDX40::VControllable& c = a.MakeControllable().Add();
             c.SetServiceRefs(L"S");
             c.SetSessionRefs(L"E");
             c.SetSecurityRefs(L"K");
             c.SetIocpRefs(L"I");
             c.SetSubFieldRefs(L"F");
             c.SetExitConditions(L"x<y");
             c.SetComment(L"not written");
             c.EditProcessingInstructions().Add(L"p", L"not written");
         },
         "<DID_ACCESS_PARAMETERS>\n"
         "  <CONTROLLABLE SERVICE_REFS='S' SESSION_REFS='E' SECURITY_REFS='K' IOCP_REFS='I' SUB_FIELD_REFS='F'>\n"
         "    <EXIT_CONDITIONS>x&lt;y</EXIT_CONDITIONS>\n"
         "  </CONTROLLABLE>\n"
         "</DID_ACCESS_PARAMETERS>\n"},
    };
    for (const VCase& c : cases) {
        SCOPED_TRACE(c.pWhat);
        EXPECT_EQ(WriteAccessParameters(c.build).text, c.pExpected);
    }
}

// The access-right writers are shared with the memory areas: attributes only,
// whatever comment or instructions the model holds.
TEST(EcuDataDidWriter, AccessRightsCarryNoCommentOrInstructions)
{
    // Three models go through one capture, so their elements follow each other in the order of the
    // calls. Each model leaves some references unset: service and session references then turn
    // into empty attributes, security references disappear.
    NMDX40::VReadable readable;
    readable.SetServiceRefs(L"R");
    readable.SetSecurityRefs(L"S");
    readable.SetComment(L"c");
    readable.EditProcessingInstructions().Add(L"p", L"q");
    NMDX40::VWriteable writeable;
    writeable.SetSessionRefs(L"W");
    writeable.SetComment(L"c");
    NMDX40::VPeriodic periodic;
    periodic.EditProcessingInstructions().Add(L"p", L"q");
    const VWriterOutput out = Capture([&] {
        VReadableWriter().Write(readable);
        VWriteableWriter().Write(writeable);
        VPeriodicWriter().Write(periodic);
    });
    EXPECT_EQ(out.text, "<READABLE SERVICE_REFS='R' SESSION_REFS='' SECURITY_REFS='S'/>\n"
                        "<WRITEABLE SERVICE_REFS='' SESSION_REFS='W'/>\n"
                        "<PERIODIC SERVICE_REFS='' SESSION_REFS=''/>\n");
}

} // namespace
