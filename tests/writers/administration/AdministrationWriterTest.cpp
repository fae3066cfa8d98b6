/*
 * Checks the XML that the administration writers produce, from a whole administration down to a
 * single field or table. Each test builds model objects, runs a writer inside Written, which
 * returns the text, and compares that with a literal or a golden file. Decorate gives an object a
 * comment and a processing instruction, so the result shows which elements pass these on and which
 * drop them. Optional parts appear once they are set, even to an empty string, while required ones
 * appear regardless.
 */
#include "WriterTestHelpers.h"

#include "writers/administration/VAdministrationWriter.h"
#include "writers/administration/VApplicationDiagnosticsWriter.h"
#include "writers/administration/VBootloaderDiagnosticsWriter.h"
#include "writers/administration/VDocumentWriter.h"
#include "writers/administration/VFieldWriter.h"
#include "writers/administration/VLegislatedDiagnosticsWriter.h"
#include "writers/administration/VSsdsInformationWriter.h"
#include "writers/administration/VTableWriter.h"

#include <functional>

namespace {

using NAdminTest::Decorate;
using NAdminTest::Written;
using NMDX40::VAdministration;
using NRoMDX30Writer::VAdministrationWriter;

// The writer is handed no stream, so it has to run inside the callable: Written collects what is
// written during that call.
std::string WrittenAdministration(const VAdministration& administration, int layout = 2)
{
    return Written([&] { VAdministrationWriter().Write(administration); }, layout);
}

TEST(AdministrationWriter, FullyPopulated)
{
    VAdministration administration;
    Decorate(administration, L"administration");
    NMDX40::VEcuName& ecu = administration.MakeEcuNameCollection().Add();
    // The ampersand makes the golden file cover escaping in element text too.
    ecu.SetName(L"Body & Chassis");
    ecu.SetDepRef(L"DEP_1");
    administration.MakeEcuNameCollection().Add().SetName(L"BCM");
    administration.MakeShortNameCollection().Add().SetName(L"BCM2");

    NMDX40::VSsdsInformation& ssds = administration.MakeSsdsInformation();
    Decorate(ssds, L"ssds");
    ssds.SetSsdsPartNumber(L"P-100");
    ssds.SetSsdsNoticeNumber(L"N-7");
    ssds.SetEcuSoftwareAffected(NMDX40::VConstraintYesNo(1));

    NMDX40::VDocumentCollection& documents = administration.MakeDocumentCollection();
    Decorate(documents, L"documents");
    NMDX40::VDocument& full = documents.Add();
    Decorate(full, L"document");
    full.SetId(L"DOC_1");
    full.SetName(L"Diagnostic specification");
    full.SetShortname(L"DS");
    full.SetPublisher(L"OEM");
    full.SetVersion(L"2.1");
    full.SetDocumentNumber(L"D-0001");
    // The second document sets no id, short name, version or number, so the golden file shows one
    // document with its optional parts and one without them.
    NMDX40::VDocument& bare = documents.Add();
    bare.SetName(L"Bare");
    bare.SetPublisher(L"");

    administration.MakeApplicationDiagnostics().SetPllRefs(L"PLL_1 PLL_2");
    administration.MakeBootloaderDiagnostics().SetPllRefs(L"PLL_B");
    // Diagnostics elements drop comments. If this one were passed on, its text would turn up in
    // the output and break the comparison. No PLL_REFS are set either, which leaves an empty
    // attribute.
    Decorate(administration.MakeLegislatedDiagnostics(), L"never written");

    NMDX40::VTableFieldChoiceCollection& choices = administration.MakeTableFieldChoiceCollection();
    // The choice collection has no element of its own in the output, so there is no place for its
    // comment.
    Decorate(choices, L"never written");
    NMDX40::VTable& table = choices.Add<NMDX40::VTable>();
    Decorate(table, L"table");
    table.SetId(L"TAB_1");
    table.SetName(L"Variants");
    NMDX40::VField& column = table.MakeField().Add();
    column.SetName(L"Column");
    column.SetFieldValue(L"7");
    // Choices may be tables or fields in any mix; this field stands directly in the
    // administration, beside the table.
    NMDX40::VField& field = choices.Add<NMDX40::VField>();
    field.SetId(L"FLD_1");
    field.SetName(L"Loose");
    field.SetDescription(L"a field outside any table");
    field.MakeField().Add().SetName(L"Inner");

    NTest::ExpectGolden(WrittenAdministration(administration), "writers/administration/administration.xml");
}

TEST(AdministrationWriter, EmptyAdministrationHasOnlyItsCommentAndInstructions)
{
    VAdministration administration;
    // Even without content the element gets an opening and a closing tag, not the short form that
    // the diagnostics elements use.
    EXPECT_EQ(WrittenAdministration(administration), "<ADMINISTRATION>\n</ADMINISTRATION>\n");
    Decorate(administration, L"c");
    // The comment starts at the margin and ends on a line of its own whatever the depth, while the
    // processing instruction is indented like a child element.
    EXPECT_EQ(WrittenAdministration(administration), "<ADMINISTRATION>\n<!--c\n-->\n  <?pi c?>\n</ADMINISTRATION>\n");
}

// Each case builds one part of an otherwise empty administration; the
// expectation is what stands between the administration's tags.
TEST(AdministrationWriter, Parts)
{
    struct VCase {
        const char* pWhat;
        std::function<void(VAdministration&)> build;
        const char* pExpected;
    } cases[] = {
        {"empty ECU name keeps both tags",
         [](VAdministration& a) { a.MakeEcuNameCollection().Add().SetName(L""); },
         "  <ECU_NAME></ECU_NAME>\n"},
        {"empty short name keeps both tags",
         [](VAdministration& a) { a.MakeShortNameCollection().Add().SetName(L""); },
         "  <SHORT_NAME></SHORT_NAME>\n"},
        {"names with dep ref, no comments of names or collections",
         [](VAdministration& a) {
             // The collection is fetched again on the next line and must be the same one, or the
             // name would be added to a different collection than the decorated one.
             Decorate(a.MakeEcuNameCollection(), L"x");
             NMDX40::VEcuName& ecu = a.MakeEcuNameCollection().Add();
             Decorate(ecu, L"x");
             ecu.SetName(L"E<1>");
             // Attribute values stand in single quotes, so the apostrophe has to become "&#39;";
             // left as it is, it would end the value after "D".
             ecu.SetDepRef(L"D'1");
             NMDX40::VShortName& shortName = a.MakeShortNameCollection().Add();
             shortName.SetName(L"S");
             // Set but empty is not the same as unset: this writes DEP_REF='', whereas the names
             // in the first two cases, which never set it, have no such attribute.
             shortName.SetDepRef(L"");
         },
         "  <ECU_NAME DEP_REF='D&#39;1'>E&lt;1&gt;</ECU_NAME>\n"
         "  <SHORT_NAME DEP_REF=''>S</SHORT_NAME>\n"},
        {"short names after ECU names whatever the build order",
         [](VAdministration& a) {
             // Added in reverse on purpose: the writer goes through the ECU names first, whichever
             // collection was made first.
             a.MakeShortNameCollection().Add().SetName(L"S");
             a.MakeEcuNameCollection().Add().SetName(L"E");
         },
         "  <ECU_NAME>E</ECU_NAME>\n  <SHORT_NAME>S</SHORT_NAME>\n"},
        {"present but empty document collection",
         [](VAdministration& a) { a.MakeDocumentCollection(); },
         "  <SPECIFICATION_DOCUMENTS>\n  </SPECIFICATION_DOCUMENTS>\n"},
        {"document collection with its comment",
         [](VAdministration& a) { Decorate(a.MakeDocumentCollection(), L"d"); },
         "  <SPECIFICATION_DOCUMENTS>\n<!--d\n-->\n    <?pi d?>\n  </SPECIFICATION_DOCUMENTS>\n"},
        {"diagnostics always carry PLL_REFS and never a comment",
         [](VAdministration& a) {
             // PLL_REFS is never set here and still comes out as an empty attribute, unlike
             // DEP_REF, which is left out when unset.
             Decorate(a.MakeApplicationDiagnostics(), L"x");
             a.MakeBootloaderDiagnostics().SetPllRefs(L"B");
             a.MakeLegislatedDiagnostics().SetPllRefs(L"L1 L2");
         },
         "  <APPLICATION_DIAGNOSTICS PLL_REFS=''/>\n"
         "  <BOOTLOADER_DIAGNOSTICS PLL_REFS='B'/>\n"
         "  <LEGISLATED_DIAGNOSTICS PLL_REFS='L1 L2'/>\n"},
        {"a choice that is table and field is written twice, table first",
         [](VAdministration& a) {
             // The object is a table and a field at once, each with its own name, so the casts
             // pick which SetName is meant. The writer has to test for both kinds independently;
             // stopping after the first match would lose the field.
             NAdminTest::VTableAndField& both = a.MakeTableFieldChoiceCollection().Add<NAdminTest::VTableAndField>();
             static_cast<NMDX40::VTable&>(both).SetName(L"AsTable");
             static_cast<NMDX40::VField&>(both).SetName(L"AsField");
         },
         "  <TABLE>\n    <NAME>AsTable</NAME>\n  </TABLE>\n"
         "  <FIELD>\n    <NAME>AsField</NAME>\n  </FIELD>\n"},
        {"a claim without the class writes nothing for it",
         [](VAdministration& a) {
             // The element says that it is a field as well but has no field part, so a writer that
             // went by the claim alone would have no field to write.
             a.MakeTableFieldChoiceCollection().Add<NAdminTest::VTableClaimingField>().SetName(L"T");
         },
         "  <TABLE>\n    <NAME>T</NAME>\n  </TABLE>\n"},
        {"choices in collection order, without the collection's comment",
         [](VAdministration& a) {
             NMDX40::VTableFieldChoiceCollection& choices = a.MakeTableFieldChoiceCollection();
             Decorate(choices, L"x");
             // The field is added first and comes out first: table before field holds only within
             // one element that is both, not across the collection.
             choices.Add<NMDX40::VField>().SetName(L"F");
             choices.Add<NMDX40::VTable>().SetName(L"T");
         },
         "  <FIELD>\n    <NAME>F</NAME>\n  </FIELD>\n"
         "  <TABLE>\n    <NAME>T</NAME>\n  </TABLE>\n"},
        {"present but empty choice collection",
         [](VAdministration& a) { a.MakeTableFieldChoiceCollection(); }, ""},
    };
    for (const VCase& c : cases) {
        // A new administration for each case keeps the parts of one case out of the next.
        VAdministration administration;
        c.build(administration);
        EXPECT_EQ(WrittenAdministration(administration),
                  std::string("<ADMINISTRATION>\n") + c.pExpected + "</ADMINISTRATION>\n")
            << c.pWhat;
    }
}

TEST(AdministrationWriter, FieldsNestToAnyDepth)
{
    // Each level writes its own parts before its nested fields and indents them by two more
    // spaces, while comments stay at the margin. F3 and F2b are siblings inside F2, so the writer
    // must return to the right depth after the deepest field.
    NMDX40::VField outer;
    outer.SetName(L"F1");
    Decorate(outer, L"c1");
    NMDX40::VField& middle = outer.MakeField().Add();
    middle.SetId(L"ID2");
    middle.SetName(L"F2");
    Decorate(middle, L"c2");
    NMDX40::VField& inner = middle.MakeField().Add();
    inner.SetName(L"F3");
    inner.SetDescription(L"deepest");
    Decorate(inner, L"c3");
    middle.MakeField().Add().SetName(L"F2b");
    EXPECT_EQ(Written([&] { NRoMDX30Writer::VFieldWriter().Write(outer); }),
              "<FIELD>\n"
              "<!--c1\n-->\n"
              "  <?pi c1?>\n"
              "  <NAME>F1</NAME>\n"
              "  <FIELD ID='ID2'>\n"
              "<!--c2\n-->\n"
              "    <?pi c2?>\n"
              "    <NAME>F2</NAME>\n"
              "    <FIELD>\n"
              "<!--c3\n-->\n"
              "      <?pi c3?>\n"
              "      <NAME>F3</NAME>\n"
              "      <DESCRIPTION>deepest</DESCRIPTION>\n"
              "    </FIELD>\n"
              "    <FIELD>\n"
              "      <NAME>F2b</NAME>\n"
              "    </FIELD>\n"
              "  </FIELD>\n"
              "</FIELD>\n");
}

TEST(AdministrationWriter, FieldAndTableParts)
{
    NMDX40::VField field;
    field.SetName(L"");
    field.SetFieldValue(L"");
    // An empty field collection leaves no trace, because nested fields have no enclosing element.
    // An empty document collection, by contrast, still writes its SPECIFICATION_DOCUMENTS tags.
    field.MakeField();  // present, but no members
    EXPECT_EQ(Written([&] { NRoMDX30Writer::VFieldWriter().Write(field); }),
              "<FIELD>\n  <NAME></NAME>\n  <FIELD_VALUE></FIELD_VALUE>\n</FIELD>\n");

    NMDX40::VTable table;
    table.SetName(L"T");
    // Both MakeField calls give the same collection, so A and B end up side by side in the order
    // they were added.
    table.MakeField().Add().SetName(L"A");
    table.MakeField().Add().SetName(L"B");
    EXPECT_EQ(Written([&] { NRoMDX30Writer::VTableWriter().Write(table); }),
              "<TABLE>\n  <NAME>T</NAME>\n"
              "  <FIELD>\n    <NAME>A</NAME>\n  </FIELD>\n"
              "  <FIELD>\n    <NAME>B</NAME>\n  </FIELD>\n"
              "</TABLE>\n");
}

TEST(AdministrationWriter, DocumentWithRequiredPartsOnly)
{
    // The publisher is never set, yet its element is required and comes out empty. The id, short
    // name, version and number are optional and stay away.
    NMDX40::VDocument document;
    document.SetName(L"N");
    EXPECT_EQ(Written([&] { NRoMDX30Writer::VDocumentWriter().Write(document); }),
              "<DOCUMENT>\n  <NAME>N</NAME>\n  <PUBLISHER></PUBLISHER>\n</DOCUMENT>\n");
}

TEST(AdministrationWriter, SsdsInformation)
{
    // The valid values of ECU_SOFTWARE_AFFECTED run from 0 to 2, so 2 is still written and 3 is
    // the first one refused. A refused value costs only its own element: the part number is
    // written all the same, and one log line names the member and its type.
    struct VCase {
        const char* pWhat;
        std::function<void(NMDX40::VSsdsInformation&)> build;
        const char* pBody;
        std::vector<std::string> log;
    } cases[] = {
        {"part number only, also empty", [](NMDX40::VSsdsInformation&) {},
         "  <SSDS_PART_NUMBER></SSDS_PART_NUMBER>\n", {}},
        {"all parts",
         [](NMDX40::VSsdsInformation& s) {
             s.SetSsdsPartNumber(L"P");
             s.SetSsdsNoticeNumber(L"");
             s.SetEcuSoftwareAffected(NMDX40::VConstraintYesNo(0));
         },
         "  <SSDS_PART_NUMBER>P</SSDS_PART_NUMBER>\n  <SSDS_NOTICE_NUMBER></SSDS_NOTICE_NUMBER>\n"
         "  <ECU_SOFTWARE_AFFECTED>YES</ECU_SOFTWARE_AFFECTED>\n",
         {}},
        {"last valid value",
         [](NMDX40::VSsdsInformation& s) { s.SetEcuSoftwareAffected(NMDX40::VConstraintYesNo(2)); },
         "  <SSDS_PART_NUMBER></SSDS_PART_NUMBER>\n  <ECU_SOFTWARE_AFFECTED>NOT_APPLICABLE</ECU_SOFTWARE_AFFECTED>\n",
         {}},
        {"value at the bound is logged and left out",
         [](NMDX40::VSsdsInformation& s) { s.SetEcuSoftwareAffected(NMDX40::VConstraintYesNo(3)); },
         "  <SSDS_PART_NUMBER></SSDS_PART_NUMBER>\n",
         {"0: Invalid Enum Value : 'EcuSoftwareAffected' of type 'ConstraintYesNo'"}},
    };
    for (const VCase& c : cases) {
        NMDX40::VSsdsInformation ssds;
        c.build(ssds);
        // The capture has to exist before the writer runs. Being new for each case, it also proves
        // that valid values log nothing, since an empty list is expected for them.
        NTest::VLogCapture log;
        EXPECT_EQ(Written([&] { NRoMDX30Writer::VSsdsInformationWriter().Write(ssds); }),
                  std::string("<SSDS_INFORMATION>\n") + c.pBody + "</SSDS_INFORMATION>\n")
            << c.pWhat;
        EXPECT_EQ(log.Lines(), c.log) << c.pWhat;
    }
}

TEST(AdministrationWriter, DiagnosticsWritersWriteTheInPlaceForm)
{
    // Each writer is called directly here, without an administration around it, and all three go
    // into one result, which shows that each ends its own line. The legislated one is decorated,
    // and its comment must not appear.
    NMDX40::VApplicationDiagnostics application;
    NMDX40::VBootloaderDiagnostics bootloader;
    bootloader.SetPllRefs(L"B");
    NMDX40::VLegislatedDiagnostics legislated;
    Decorate(legislated, L"x");
    EXPECT_EQ(Written([&] {
                  NRoMDX30Writer::VApplicationDiagnosticsWriter().Write(application);
                  NRoMDX30Writer::VBootloaderDiagnosticsWriter().Write(bootloader);
                  NRoMDX30Writer::VLegislatedDiagnosticsWriter().Write(legislated);
              }),
              "<APPLICATION_DIAGNOSTICS PLL_REFS=''/>\n<BOOTLOADER_DIAGNOSTICS PLL_REFS='B'/>\n"
              "<LEGISLATED_DIAGNOSTICS PLL_REFS=''/>\n");
}

} // namespace
