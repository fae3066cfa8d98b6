/*
 * Checks the XML of memory areas, their access rights and their parameters. A test sets up a
 * model, captures what one writer produces and compares it with literal text or a golden file,
 * with markers standing in for readable, writeable and sub-field elements where their content is
 * not the subject. Much of it concerns number formats, which differ between an area and its
 * parameters, and the question of when an element is left out. Parameters and sub-fields stand
 * directly in their parent, without a wrapper around the collection.
 */
#include "support/WriterCapture.h"

#include "writers/ecudata/VDownloadableWriter.h"
#include "writers/ecudata/VMemoryAccessParametersWriter.h"
#include "writers/ecudata/VMemoryAreaWriter.h"
#include "writers/ecudata/VMemoryParamWriter.h"
#include "writers/ecudata/VUploadableWriter.h"

#include <functional>
#include <string>
#include <vector>

using namespace NRoMDX30Writer;
using namespace NTest;

namespace {

// Allows values without a text, such as 3, which the architecture test needs.
NMDX40::VConstraintEndian Endian(unsigned int value) { return static_cast<NMDX40::VConstraintEndian>(value); }

// Combines all parts of an area with two parameters, one with nearly everything set and one with
// only its offset and size, and fixes the result in a golden file.
TEST(EcuDataMemoryAreaWriter, FullMemoryArea)
{
    NMDX40::VMemoryArea area;
    area.SetId(L"MA_CAL");
    area.SetDepRef(L"DEP_CAL");
    area.SetComment(L"calibration block");
    area.EditProcessingInstructions().Add(L"review", L"done");
    area.SetName(L"Calibration");
    area.SetShortname(L"CAL");
    // Holds both quotes and an ampersand, so the golden file also records how these characters
    // look in element text.
    area.SetDescription(L"Values 'A' & 'B'");
    area.SetStartAddress(0x80);
    area.SetByteSize(0x100);

    NMDX40::VMemoryAccessParameters& access = area.MakeAccessParameters();
    access.SetComment(L"not written");
    access.EditProcessingInstructions().Add(L"access", L"not written");
    NMDX40::VDownloadable& download = access.MakeDownloadable();
    download.SetServiceRefs(L"SRV_34 SRV_36");
    download.SetSessionRefs(L"SES_PROG");
    download.SetSecurityRefs(L"SEC_3");
    NMDX40::VUploadable& upload = access.MakeUploadable();
    upload.SetServiceRefs(L"SRV_35");
    // Set to an empty text, which looks the same as leaving it unset: session references are
    // written in either case.
    upload.SetSessionRefs(L"");

    NMDX40::VMemoryParam& gain = area.MakeMemoryParam().Add();
    gain.SetId(L"MP_GAIN");
    gain.SetComment(L"amplifier gain");
    gain.EditProcessingInstructions().Add(L"unit", L"dB");
    gain.SetName(L"Gain");
    gain.SetShortname(L"GAIN");
    gain.SetDescription(L"Gain of stage 1");
    gain.SetByteOffset(2);
    gain.SetByteSize(4);
    gain.SetMemoryArchitecture(Endian(1));
    NMDX40::VMemoryParam& offset = area.MakeMemoryParam().Add();
    // This parameter ends at 0x1F0 + 16 = 0x200, beyond the 0x100 bytes of the area. The empty log
    // expected below shows that the writer does not compare the two.
    offset.SetByteOffset(0x1F0);
    offset.SetByteSize(16);

    const VWriterOutput out = Capture([&area] { VMemoryAreaWriter().Write(area); });
    NTest::ExpectGolden(out.text, "writers/ecudata/memory_area_full.xml");
    EXPECT_TRUE(out.log.empty());
}

// Start address and offset are padded to four hex digits, the area's size to two, and larger
// values keep all their digits. The size 8 of an area thus reads 0x08, while a parameter's size of
// 255 reads 255.
TEST(EcuDataMemoryAreaWriter, AddressAndSizeTexts)
{
    // The area's size is "0x%02X" while its parameters' sizes stay decimal.
    struct VCase {
        // The last case uses the largest 32-bit value for start address and parameter size; a
        // signed conversion would show up as a negative decimal size.
        unsigned int nStart;
        unsigned int nSize;
        unsigned int nParamOffset;
        unsigned int nParamSize;
        const char* pExpected;
    } cases[] = {
        {0x80, 0x100, 2, 4,
         "<MEMORY_AREA>\n"
         "  <START_ADDRESS>0x0080</START_ADDRESS>\n"
         "  <BYTE_SIZE>0x100</BYTE_SIZE>\n"
         "  <MEMORY_PARAM>\n"
         "    <BYTE_OFFSET>0x0002</BYTE_OFFSET>\n"
         "    <BYTE_SIZE>4</BYTE_SIZE>\n"
         "  </MEMORY_PARAM>\n"
         "</MEMORY_AREA>\n"},
        {16, 8, 0, 255,
         "<MEMORY_AREA>\n"
         "  <START_ADDRESS>0x0010</START_ADDRESS>\n"
         "  <BYTE_SIZE>0x08</BYTE_SIZE>\n"
         "  <MEMORY_PARAM>\n"
         "    <BYTE_OFFSET>0x0000</BYTE_OFFSET>\n"
         "    <BYTE_SIZE>255</BYTE_SIZE>\n"
         "  </MEMORY_PARAM>\n"
         "</MEMORY_AREA>\n"},
        {0xFFFFFFFFu, 0x12345678u, 0x10000, 4294967295u,
         "<MEMORY_AREA>\n"
         "  <START_ADDRESS>0xFFFFFFFF</START_ADDRESS>\n"
         "  <BYTE_SIZE>0x12345678</BYTE_SIZE>\n"
         "  <MEMORY_PARAM>\n"
         "    <BYTE_OFFSET>0x10000</BYTE_OFFSET>\n"
         "    <BYTE_SIZE>4294967295</BYTE_SIZE>\n"
         "  </MEMORY_PARAM>\n"
         "</MEMORY_AREA>\n"},
    };
    for (const VCase& c : cases) {
        // These cases have no description of their own, so the expected text serves as the label
        // in a failure message.
        SCOPED_TRACE(c.pExpected);
        NMDX40::VMemoryArea area;
        area.SetStartAddress(c.nStart);
        area.SetByteSize(c.nSize);
        NMDX40::VMemoryParam& param = area.MakeMemoryParam().Add();
        param.SetByteOffset(c.nParamOffset);
        param.SetByteSize(c.nParamSize);
        EXPECT_EQ(Capture([&area] { VMemoryAreaWriter().Write(area); }).text, c.pExpected);
    }
}

// Shows which children of an area are optional. Start address and size remain in every case, so
// their two lines appear in each expected text.
TEST(EcuDataMemoryAreaWriter, AreaChildren)
{
    struct VCase {
        const char* pWhat;
        std::function<void(NMDX40::VMemoryArea&)> build;
        const char* pExpected;
    };
    const std::vector<VCase> cases = {
        {"no id, no names: the first child is the start address",
         [](NMDX40::VMemoryArea&) {},
         "<MEMORY_AREA>\n"
         "  <START_ADDRESS>0x0000</START_ADDRESS>\n"
         "  <BYTE_SIZE>0x00</BYTE_SIZE>\n"
         "</MEMORY_AREA>\n"},
        {"empty texts are still written, no AUDIENCE exists",
         [](NMDX40::VMemoryArea& a) {
             // An id set to an empty text gives ID='', while the case before, with no id set, has
             // no such attribute. A DID differs in this: it writes its ID even when it was never
             // set.
             a.SetId(L"");
             a.SetDepRef(L"D");
             a.SetShortname(L"");
         },
         "<MEMORY_AREA ID='' DEP_REF='D'>\n"
         "  <SHORTNAME></SHORTNAME>\n"
         "  <START_ADDRESS>0x0000</START_ADDRESS>\n"
         "  <BYTE_SIZE>0x00</BYTE_SIZE>\n"
         "</MEMORY_AREA>\n"},
        {"access parameters granting nothing leave nothing",
         [](NMDX40::VMemoryArea& a) { a.MakeAccessParameters().SetComment(L"c"); },
         "<MEMORY_AREA>\n"
         "  <START_ADDRESS>0x0000</START_ADDRESS>\n"
         "  <BYTE_SIZE>0x00</BYTE_SIZE>\n"
         "</MEMORY_AREA>\n"},
        {"an empty parameter collection leaves nothing after the access parameters",
         [](NMDX40::VMemoryArea& a) {
             // One granted right is enough for the access parameters to appear. In the case
             // before, a comment alone was not, whereas a DID writes an empty element in that
             // situation.
             a.MakeAccessParameters().MakeUploadable().SetServiceRefs(L"U");
             // Only the parameters inside the collection are written, so without any of them its
             // comment has nowhere to go.
             a.MakeMemoryParam().SetComment(L"not written");
         },
         "<MEMORY_AREA>\n"
         "  <START_ADDRESS>0x0000</START_ADDRESS>\n"
         "  <BYTE_SIZE>0x00</BYTE_SIZE>\n"
         "  <MEMORY_ACCESS_PARAMETERS>\n"
         "    <UPLOADABLE SERVICE_REFS='U' SESSION_REFS=''/>\n"
         "  </MEMORY_ACCESS_PARAMETERS>\n"
         "</MEMORY_AREA>\n"},
        {"memory parameters need their Has test",
         [](NMDX40::VMemoryArea& a) {
             // The parameter added here must not show up after the clear, because the writer asks
             // for presence first.
             a.MakeMemoryParam().Add();
             a.ClearMemoryParam();
         },
         "<MEMORY_AREA>\n"
         "  <START_ADDRESS>0x0000</START_ADDRESS>\n"
         "  <BYTE_SIZE>0x00</BYTE_SIZE>\n"
         "</MEMORY_AREA>\n"},
    };
    for (const VCase& c : cases) {
        SCOPED_TRACE(c.pWhat);
        const VWriterOutput out = WriteModel<VMemoryAreaWriter>(c.build);
        EXPECT_EQ(out.text, c.pExpected);
        // Leaving out an optional child is normal and must not be logged.
        EXPECT_TRUE(out.log.empty());
    }
}

// The rights are made in the reverse of the expected order, so the test fails if the writer
// follows the order of building.
TEST(EcuDataMemoryAreaWriter, AccessRightsInOrder)
{
    NMDX40::VMemoryAccessParameters access;
    access.MakeUploadable().SetSecurityRefs(L"S&U");
    access.MakeDownloadable().SetServiceRefs(L"D");
    access.MakeWriteable().SetServiceRefs(L"W");
    access.MakeReadable().SetServiceRefs(L"R");
    const VWriterOutput out = Capture([&access] { VMemoryAccessParametersWriter().Write(access); });
    // Readable and writeable come from writers that DIDs use too and are tested there; here they
    // are reduced to their position.
    ExpectWithDelegated(out.text,
                        "<MEMORY_ACCESS_PARAMETERS>\n"
                        "  [READABLE]\n"
                        "  [WRITEABLE]\n"
                        "  <DOWNLOADABLE SERVICE_REFS='D' SESSION_REFS=''/>\n"
                        "  <UPLOADABLE SERVICE_REFS='' SESSION_REFS='' SECURITY_REFS='S&#38;U'/>\n"
                        "</MEMORY_ACCESS_PARAMETERS>\n",
                        {"READABLE", "WRITEABLE"});
}

// Runs the two writers that only memory areas need on their own. Comment and instruction are
// dropped, and the security references appear only when set.
TEST(EcuDataMemoryAreaWriter, AccessRightElements)
{
    NMDX40::VDownloadable download;
    download.SetServiceRefs(L"S1 S2");
    download.SetSessionRefs(L"X");
    // Setting an empty text is enough for the attribute. The upload below never sets it and has no
    // SECURITY_REFS.
    download.SetSecurityRefs(L"");
    download.SetComment(L"not written");
    download.EditProcessingInstructions().Add(L"pi", L"not written");
    EXPECT_EQ(Capture([&download] { VDownloadableWriter().Write(download); }).text,
              "<DOWNLOADABLE SERVICE_REFS='S1 S2' SESSION_REFS='X' SECURITY_REFS=''/>\n");
    NMDX40::VUploadable upload;
    upload.SetComment(L"not written");
    EXPECT_EQ(Capture([&upload] { VUploadableWriter().Write(upload); }).text,
              "<UPLOADABLE SERVICE_REFS='' SESSION_REFS=''/>\n");
}

// Walks through valid, invalid and absent architectures. An invalid value costs the element and
// adds one log entry; an absent one costs the element silently.
TEST(EcuDataMemoryAreaWriter, MemoryArchitecture)
{
    struct VCase {
        // False means that the value is set and then cleared again, so an invalid number may still
        // be left behind in the model.
        bool has;
        unsigned int nValue;
        const char* pArchitectureLine;  // "" when no element is written
        // The complete log that is expected, so an empty list demands silence.
        std::vector<std::string> log;
    } cases[] = {
        {true, 0, "  <MEMORY_ARCHITECTURE>BIG_ENDIAN</MEMORY_ARCHITECTURE>\n", {}},
        {true, 2, "  <MEMORY_ARCHITECTURE>NOT_APPLICABLE</MEMORY_ARCHITECTURE>\n", {}},
        {true, 3, "", {"0: Invalid Enum Value : 'MemoryArchitecture' of type 'ConstraintEndian'"}},
        {true, 0xFFFFFFFFu, "", {"0: Invalid Enum Value : 'MemoryArchitecture' of type 'ConstraintEndian'"}},
        {false, 3, "", {}},
    };
    for (const VCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.has) + " " + std::to_string(c.nValue));
        NMDX40::VMemoryParam param;
        param.SetMemoryArchitecture(Endian(c.nValue));
        // With the value 3 set before the clear, an entry in the log would show that the writer
        // converts the value before it asks whether there is one.
        if (!c.has) param.ClearMemoryArchitecture();
        // Something has to follow the architecture, otherwise the test could not tell a skipped
        // element from writing that stopped there.
        param.MakeSubField().Add();
        const VWriterOutput out = Capture([&param] { VMemoryParamWriter().Write(param); });
        // The sub-fields follow whether or not the architecture was written.
        ExpectWithDelegated(out.text,
                            std::string("<MEMORY_PARAM>\n"
                                        "  <BYTE_OFFSET>0x0000</BYTE_OFFSET>\n"
                                        "  <BYTE_SIZE>0</BYTE_SIZE>\n") +
                                c.pArchitectureLine +
                                "  [SUB_FIELD]\n"
                                "</MEMORY_PARAM>\n",
                            {"SUB_FIELD"});
        EXPECT_EQ(out.log, c.log);
    }
}

// Looks at the nesting of a whole area: two sub-fields in the first parameter and none in the
// second, with no collection element around either kind.
TEST(EcuDataMemoryAreaWriter, SubFieldsAndParametersStandDirectly)
{
    NMDX40::VMemoryArea area;
    // A readable without any references still counts as a granted right, so the access parameters
    // element is written.
    area.MakeAccessParameters().MakeReadable();
    NMDX40::VMemoryParam& first = area.MakeMemoryParam().Add();
    first.SetName(L"First");
    // Both calls must reach the same collection; the expected text shows two sub-field markers
    // under the first parameter.
    first.MakeSubField().Add();
    first.MakeSubField().Add();
    area.MakeMemoryParam().Add().SetName(L"Second");
    const VWriterOutput out = Capture([&area] { VMemoryAreaWriter().Write(area); });
    ExpectWithDelegated(out.text,
                        "<MEMORY_AREA>\n"
                        "  <START_ADDRESS>0x0000</START_ADDRESS>\n"
                        "  <BYTE_SIZE>0x00</BYTE_SIZE>\n"
                        "  <MEMORY_ACCESS_PARAMETERS>\n"
                        "    [READABLE]\n"
                        "  </MEMORY_ACCESS_PARAMETERS>\n"
                        "  <MEMORY_PARAM>\n"
                        "    <NAME>First</NAME>\n"
                        "    <BYTE_OFFSET>0x0000</BYTE_OFFSET>\n"
                        "    <BYTE_SIZE>0</BYTE_SIZE>\n"
                        "    [SUB_FIELD]\n"
                        "    [SUB_FIELD]\n"
                        "  </MEMORY_PARAM>\n"
                        "  <MEMORY_PARAM>\n"
                        "    <NAME>Second</NAME>\n"
                        "    <BYTE_OFFSET>0x0000</BYTE_OFFSET>\n"
                        "    <BYTE_SIZE>0</BYTE_SIZE>\n"
                        "  </MEMORY_PARAM>\n"
                        "</MEMORY_AREA>\n",
                        {"READABLE", "SUB_FIELD"});
}

} // namespace
