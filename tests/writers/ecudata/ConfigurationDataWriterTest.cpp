/*
 * Builds configuration data models in memory, runs the writers on them and compares the produced
 * XML exactly, once against a golden file and otherwise against literal text. Capture runs a given
 * write call and returns its text and log; WriteModel takes a function that fills the model and is
 * used for the table-driven cases. The tests go from the complete element with its three families,
 * through families that are absent or empty, to number formats and the text entries at the bottom
 * of the tree.
 */
#include "support/WriterCapture.h"

#include "writers/ecudata/VCdidWriter.h"
#include "writers/ecudata/VCdpMsbWriter.h"
#include "writers/ecudata/VConfigurationDataWriter.h"
#include "writers/ecudata/VEcccParamNumberWriter.h"
#include "writers/ecudata/VJlrvcParmNumberWriter.h"
#include "writers/ecudata/VSubParmMsbWriter.h"

#include <functional>
#include <string>
#include <vector>

using namespace NRoMDX30Writer;
using namespace NTest;

namespace {

// The only test here that nests all levels and that also expects an empty log. Strings reading
// "not written" mark comments and instructions that must not reach the output.
TEST(EcuDataConfigurationDataWriter, AllThreeFamilies)
{
    NMDX40::VConfigurationData data;
    data.SetComment(L"not written");
    data.EditProcessingInstructions().Add(L"config", L"not written");

    // Filled in reverse order: the output order is fixed.
    NMDX40::VJlrvcParmNumberCollection& jlrvc = data.MakeJlrvcParmNumberCollection();
    jlrvc.SetComment(L"JLRVC parameters");
    NMDX40::VJlrvcParmNumber& parm = jlrvc.Add();
    parm.SetId(L"JP_1");
    parm.SetComment(L"first parameter");
    parm.EditProcessingInstructions().Add(L"review", L"open");
    parm.SetNumber(17);
    NMDX40::VSubParmMsb& subMsb = parm.MakeSubParmMsb().Add();
    subMsb.SetId(L"SPM_1");
    subMsb.SetDepRef(L"DEP_A");
    subMsb.SetBaseMember(L"0x80");
    subMsb.SetComment(L"not written");
    parm.MakeSubParmMsb().Add().SetBaseMember(L"0x40");

    NMDX40::VEcccParamNumberCollection& eccc = data.MakeEcccParamNumberCollection();
    eccc.EditProcessingInstructions().Add(L"source", L"eccc list");
    NMDX40::VEcccParamNumber& ecccNumber = eccc.Add();
    ecccNumber.SetId(L"EP_1");
    ecccNumber.SetBaseMember(L"E<1>");
    ecccNumber.EditProcessingInstructions().Add(L"pi", L"not written");
    // No text is set, so this entry takes the self-closing form with its dependency attribute.
    eccc.Add().SetDepRef(L"DEP_B");

    NMDX40::VCdidCollection& gcc = data.MakeCdidCollection();
    gcc.SetComment(L"configuration DIDs");
    NMDX40::VCdid& cdid = gcc.Add();
    cdid.SetId(L"CD_1");
    cdid.SetComment(L"vehicle options");
    cdid.SetNumber(4660);
    cdid.MakeCdpMsb().Add().SetBaseMember(L"1");
    NMDX40::VCdpMsb& msb = cdid.MakeCdpMsb().Add();
    msb.SetId(L"CM_2");
    msb.SetDepRef(L"DEP_C");
    msb.SetBaseMember(L"2");
    gcc.Add().SetNumber(0);

    const VWriterOutput out = Capture([&data] { VConfigurationDataWriter().Write(data); });
    NTest::ExpectGolden(out.text, "writers/ecudata/configuration_data_full.xml");
    EXPECT_TRUE(out.log.empty());
}

// A family counts as present once its collection exists, even with no entries. Each present family
// gets its wrapper, and the outer element appears only if at least one family is there.
TEST(EcuDataConfigurationDataWriter, Families)
{
    struct VCase {
        const char* pWhat;
        std::function<void(NMDX40::VConfigurationData&)> build;
        const char* pExpected;
    };
    // The first row makes a collection, adds an entry and clears it again, so a family that was
    // once present must leave nothing. Its comment on the data alone does not bring the outer
    // element back.
    const std::vector<VCase> cases = {
        {"none of the families: nothing at all",
         [](NMDX40::VConfigurationData& d) {
             d.SetComment(L"c");
             d.MakeCdidCollection().Add();
             d.ClearCdidCollection();
         },
         ""},
        {"only an empty ECCC family: one empty wrapper",
         [](NMDX40::VConfigurationData& d) { d.MakeEcccParamNumberCollection(); },
         "<CONFIGURATION_DATA>\n"
         "  <ECCC_DATA>\n"
         "  </ECCC_DATA>\n"
         "</CONFIGURATION_DATA>\n"},
        {"only an empty GCC family",
         [](NMDX40::VConfigurationData& d) { d.MakeCdidCollection(); },
         "<CONFIGURATION_DATA>\n"
         "  <GCC_DATA>\n"
         "  </GCC_DATA>\n"
         "</CONFIGURATION_DATA>\n"},
        {"only an empty JLRVC family, with its collection's comment",
         [](NMDX40::VConfigurationData& d) { d.MakeJlrvcParmNumberCollection().SetComment(L"j"); },
         "<CONFIGURATION_DATA>\n"
         "  <JLRVC_DATA>\n"
         "<!--j\n"
         "-->\n"
         "  </JLRVC_DATA>\n"
         "</CONFIGURATION_DATA>\n"},
    };
    for (const VCase& c : cases) {
        SCOPED_TRACE(c.pWhat);
        EXPECT_EQ(WriteModel<VConfigurationDataWriter>(c.build).text, c.pExpected);
    }
}

// These numbers are written in decimal, unlike those of the DTC writers: 4660, which is 0x1234,
// comes out as 4660.
TEST(EcuDataConfigurationDataWriter, NumbersAreDecimal)
{
    NMDX40::VCdid cdid;
    cdid.SetNumber(4660);
    EXPECT_EQ(Capture([&cdid] { VCdidWriter().Write(cdid); }).text,
              "<CDID>\n"
              "  <NUMBER>4660</NUMBER>\n"
              "</CDID>\n");
    NMDX40::VJlrvcParmNumber parm;
    // The largest value of a 32-bit unsigned integer; passing through a signed type of that width
    // on the way would print -1.
    parm.SetNumber(4294967295u);
    EXPECT_EQ(Capture([&parm] { VJlrvcParmNumberWriter().Write(parm); }).text,
              "<JLRVC_PARM_NUMBER>\n"
              "  <NUMBER>4294967295</NUMBER>\n"
              "</JLRVC_PARM_NUMBER>\n");
}

// The three entry writers share one form: text element, "ID" and "DEP_REF".
template <class Writer, class Model>
void ExpectTextEntryForms(const char* pTag)
{
    // Depends on the Model parameter, so each instantiation has its own table with functions that
    // take the right model type.
    struct VCase {
        const char* pWhat;
        std::function<void(Model&)> build;
        std::string expected;
    };
    // A string object is needed because the expected texts start with a literal, and two character
    // pointers cannot be joined with a plus sign.
    const std::string tag(pTag);
    // An attribute appears once it has been set, even to an empty string, as DEP_REF shows in the
    // last row. Only the text decides between the self-closing form and a pair of tags.
    const std::vector<VCase> cases = {
        {"empty text with a dependency: an empty element with its attributes",
         [](Model& m) {
             m.SetId(L"I");
             m.SetDepRef(L"D");
         },
         "<" + tag + " ID='I' DEP_REF='D'/>\n"},
        {"empty text, no attributes", [](Model&) {}, "<" + tag + "/>\n"},
        {"text on the start tag's line; comment and processing instructions dropped",
         [](Model& m) {
             m.SetDepRef(L"");
             m.SetBaseMember(L"a&b");
             m.SetComment(L"not written");
             m.EditProcessingInstructions().Add(L"pi", L"not written");
         },
         "<" + tag + " DEP_REF=''>a&amp;b</" + tag + ">\n"},
    };
    for (const VCase& c : cases) {
        // The tag is part of the trace because the same rows run for three writers.
        SCOPED_TRACE(std::string(pTag) + ": " + c.pWhat);
        EXPECT_EQ(WriteModel<Writer>(c.build).text, c.expected);
    }
}

TEST(EcuDataConfigurationDataWriter, TextEntries)
{
    // Writer, model and tag must belong together; the tag is used only to build the expected text
    // and is not passed to the writer.
    ExpectTextEntryForms<VCdpMsbWriter, NMDX40::VCdpMsb>("CDP_MSB");
    ExpectTextEntryForms<VEcccParamNumberWriter, NMDX40::VEcccParamNumber>("ECCC_PARAM_NUMBER");
    ExpectTextEntryForms<VSubParmMsbWriter, NMDX40::VSubParmMsb>("SUB_PARM_MSB");
}

} // namespace
