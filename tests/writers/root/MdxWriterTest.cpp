/*
 * Builds NMDX40 models in memory and compares the exact text VMdxWriter writes for them. BuildRoot
 * sets the version and a processing instruction, then passes each requested section to
 * BuildSection, so a test picks the creation order. WrittenRoot serializes the model in layout 0,
 * 1 or 2. Whole documents are compared with golden files, small ones with literals, and the
 * section order with positions in the text.
 */
#include "support/WriterCapture.h"

#include "RoMDX40Model/MdxModel.h"
#include "writers/root/VMdxWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Matches only a root whose version is set to 3.0. It stops at the closing bracket because the
// line breaks after it depend on the layout and belong to the expected bodies.
const std::string kRootStart =
    "<MDX VERSION='3.0' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
    "xmlns:xlink='http://www.w3.org/1999/xlink' xsi:noNamespaceSchemaLocation='MDX-003.xsd'>";

std::string WrittenRoot(const NMDX40::VMdx& root, int layout)
{
    return NTest::Written<NRoMDX30Writer::VMdxWriter>(root, layout);
}

// The sections, each with a little content, built in the order given: the
// output must not depend on it.
enum VSection { Administration, Procedures, Deviations, Notes, Dependencies };

// The Make call is what brings a section into existence, so a section that is never passed here
// stays absent from the model. The few values set are enough for each section to show nested
// elements in the golden files.
void BuildSection(NMDX40::VMdx& root, VSection section)
{
    switch (section) {
    case Administration: {
        NMDX40::VAdministration& administration = root.MakeAdministration();
        administration.MakeEcuNameCollection().Add().SetName(L"BCM");
        administration.MakeApplicationDiagnostics().SetPllRefs(L"PLL_1");
        break;
    }
    case Procedures: {
        NMDX40::VProcedureCollection& procedures = root.MakeProcedureCollection();
        procedures.SetComment(L"procedures");
        NMDX40::VProcedure& procedure = procedures.Add();
        procedure.SetName(L"Flash");
        procedure.MakeFileReference().SetXlinkHref(L"flash.pdf");
        procedure.MakeProcedureStep().Add().SetNumber(10);
        break;
    }
    case Deviations: {
        NMDX40::VDeviation& deviation = root.MakeDeviationCollection().Add();
        deviation.SetDeviationNumber(L"1");
        deviation.SetComment(L"twice");
        break;
    }
    case Notes: {
        NMDX40::VNoteCollection& notes = root.MakeNoteCollection();
        notes.EditProcessingInstructions().Add(L"notes", L"pi");
        notes.Add().SetNumber(10);
        break;
    }
    case Dependencies: {
        NMDX40::VDependency& dependency = root.MakeDependencyCollection().Add();
        dependency.SetId(L"DEP_1");
        // The member kind is given as the template argument of Add, since the choice collection
        // does not fix it.
        NMDX40::VDepValue& value =
            dependency.MakeDependencyValue().Add().MakeDepValueDepRangeChoiceCollection().Add<NMDX40::VDepValue>();
        value.SetSubFieldOrCdpRef(L"SF");
        // Zero is set explicitly, so the golden files record how a set value of zero is treated.
        value.SetSubstringStart(0);
        break;
    }
    }
}

void BuildRoot(NMDX40::VMdx& root, std::initializer_list<VSection> order)
{
    root.SetVersion(L"3.0");
    root.EditProcessingInstructions().Add(L"xml-stylesheet", L"href='mdx.xsl'");
    for (VSection section : order) BuildSection(root, section);
}

TEST(MdxWriter, WholeDocumentInEveryLayout)
{
    NMDX40::VMdx root;
    BuildRoot(root, {Administration, Procedures, Deviations, Notes, Dependencies});
    // The layout number is part of the golden file's name, so layout 1 is compared with
    // mdx-layout1.xml. A further layout in this list needs a file of its own.
    for (int layout : {0, 1, 2})
        NTest::ExpectGolden(WrittenRoot(root, layout),
                            "writers/root/mdx-layout" + std::to_string(layout) + ".xml");
}

TEST(MdxWriter, SectionOrderIsFixedWhateverTheBuildOrder)
{
    NMDX40::VMdx inOrder;
    BuildRoot(inOrder, {Administration, Procedures, Deviations, Notes, Dependencies});
    NMDX40::VMdx reversed;
    BuildRoot(reversed, {Dependencies, Notes, Deviations, Procedures, Administration});
    NMDX40::VMdx shuffled;
    BuildRoot(shuffled, {Notes, Administration, Dependencies, Procedures, Deviations});
    // Equal texts prove only that the build order has no effect, not which order is written. The
    // tag positions below pin the order itself.
    for (int layout : {0, 1, 2}) {
        const std::string expected = WrittenRoot(inOrder, layout);
        EXPECT_EQ(WrittenRoot(reversed, layout), expected) << "layout " << layout;
        EXPECT_EQ(WrittenRoot(shuffled, layout), expected) << "layout " << layout;
        // The sections' start tags in their fixed order.
        std::size_t previous = 0;
        // The search starts from previous = 0, where the root start tag stands, so even the first
        // section has to be found at a later position.
        for (const char* pTag : {"<ADMINISTRATION>", "<SPECIAL_PROCEDURES>", "<DEVIATIONS>", "<NOTES>",
                                 "<DEPENDENCIES>"}) {
            const std::size_t at = expected.find(pTag);
            // This has to stop the test: npos is the greatest size_t value, so a missing tag would
            // pass the greater-than check that follows.
            ASSERT_NE(at, std::string::npos) << pTag;
            EXPECT_GT(at, previous) << pTag << " in layout " << layout;
            previous = at;
        }
    }
}

// Blank lines: after the administration, inside "DEVIATIONS" before its end
// tag, before "DEPENDENCIES", and at the end, in each layout.
TEST(MdxWriter, BlankLinesInEveryLayout)
{
    // Layout 0 writes no line breaks, layout 1 breaks lines without indenting, and layout 2 also
    // indents by two spaces per level. pBody is indexed by the layout number, so the three texts
    // must stay in that order.
    struct VCase {
        const char* pWhat;
        std::function<void(NMDX40::VMdx&)> build;
        const char* pBody[3];  // what follows the root start tag, layouts 0, 1, 2
    } cases[] = {
        {"no optional part", [](NMDX40::VMdx&) {},
         {"</MDX>", "\n\n</MDX>\n", "\n\n</MDX>\n"}},
        {"empty deviations", [](NMDX40::VMdx& r) { r.MakeDeviationCollection(); },
         {"<DEVIATIONS></DEVIATIONS></MDX>", "\n<DEVIATIONS>\n\n</DEVIATIONS>\n\n</MDX>\n",
          "\n  <DEVIATIONS>\n\n  </DEVIATIONS>\n\n</MDX>\n"}},
        {"empty dependencies", [](NMDX40::VMdx& r) { r.MakeDependencyCollection(); },
         {"<DEPENDENCIES></DEPENDENCIES></MDX>", "\n\n<DEPENDENCIES>\n</DEPENDENCIES>\n\n</MDX>\n",
          "\n\n  <DEPENDENCIES>\n  </DEPENDENCIES>\n\n</MDX>\n"}},
        {"empty administration, procedures and notes",
         [](NMDX40::VMdx& r) {
             // Created in the reverse of the order in which the expected text lists them.
             r.MakeNoteCollection();
             r.MakeProcedureCollection();
             r.MakeAdministration();
         },
         {"<ADMINISTRATION></ADMINISTRATION><SPECIAL_PROCEDURES></SPECIAL_PROCEDURES><NOTES></NOTES></MDX>",
          "\n<ADMINISTRATION>\n</ADMINISTRATION>\n\n<SPECIAL_PROCEDURES>\n</SPECIAL_PROCEDURES>\n"
          "<NOTES>\n</NOTES>\n\n</MDX>\n",
          "\n  <ADMINISTRATION>\n  </ADMINISTRATION>\n\n  <SPECIAL_PROCEDURES>\n  </SPECIAL_PROCEDURES>\n"
          "  <NOTES>\n  </NOTES>\n\n</MDX>\n"}},
        {"deviations with a member: the blank line after the last member",
         [](NMDX40::VMdx& r) { r.MakeDeviationCollection().Add().SetDeviationNumber(L"1"); },
         {"<DEVIATIONS><DEVIATION><DEVIATION_NUMBER>1</DEVIATION_NUMBER><DESCRIPTION></DESCRIPTION></DEVIATION>"
          "</DEVIATIONS></MDX>",
          "\n<DEVIATIONS>\n<DEVIATION>\n<DEVIATION_NUMBER>1</DEVIATION_NUMBER>\n<DESCRIPTION></DESCRIPTION>\n"
          "</DEVIATION>\n\n</DEVIATIONS>\n\n</MDX>\n",
          "\n  <DEVIATIONS>\n    <DEVIATION>\n      <DEVIATION_NUMBER>1</DEVIATION_NUMBER>\n"
          "      <DESCRIPTION></DESCRIPTION>\n    </DEVIATION>\n\n  </DEVIATIONS>\n\n</MDX>\n"}},
    };
    for (const VCase& c : cases) {
        for (int layout : {0, 1, 2}) {
            // A fresh root for each of the 15 combinations keeps anything left in the model by an
            // earlier build or write out of the next comparison.
            NMDX40::VMdx root;
            root.SetVersion(L"3.0");
            c.build(root);
            EXPECT_EQ(WrittenRoot(root, layout), kRootStart + c.pBody[layout]) << c.pWhat << ", layout " << layout;
        }
    }
}

// Attributes stand in single quotes, so the apostrophes of the version come out as &#39;. In
// layout 2 the instruction is indented by one level, while the comment starts at the margin and
// has a line break before its closing dashes.
TEST(MdxWriter, RootAttributesCommentAndInstructions)
{
    NMDX40::VMdx root;
    root.SetVersion(L"4.0 'draft'");
    root.SetComment(L"kept when the driver has not taken it");
    root.EditProcessingInstructions().Add(L"app", L"x=1");
    EXPECT_EQ(WrittenRoot(root, 2),
              "<MDX VERSION='4.0 &#39;draft&#39;' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
              "xmlns:xlink='http://www.w3.org/1999/xlink' xsi:noNamespaceSchemaLocation='MDX-003.xsd'>\n"
              "<!--kept when the driver has not taken it\n-->\n"
              "  <?app x=1?>\n"
              "\n"
              "</MDX>\n");
}

} // namespace
