// The MDX 4.0 XML writer: exact text for models built in code, and clear
// refusals for what XML cannot carry.
#include "ReaderTestSupport.h"

#include "RoMDX40Model/VMdx40XmlWriter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

using namespace NMDX40;

namespace {

// Builds one small model full of awkward text and pins its written form in two constants, one per
// layout. Writing is checked against the constants, and reading starts from the same constants and
// not from fresh writer output, so a mistake made alike in both directions still shows. The
// remaining tests cover fragments, a table of models the writer must refuse, and a path that
// cannot be opened.
std::unique_ptr<VMdx> SmallModel()
{
    auto pModel = std::make_unique<VMdx>();
    VMdx& m = *pModel;
    // Tab, line feed and carriage return must come out as character references, since an XML
    // parser turns the literal characters in an attribute into spaces.
    m.SetVersion(L"4\"<&>\t\n\r");
    m.SetComment(L" head ");
    // With no content the instruction is written as <?pi?>, without a space after the name.
    m.EditProcessingInstructions().Add(L"pi", L"");
    VNote& note = m.MakeNoteCollection().Add();
    note.SetId(L"N1");
    note.SetNumber(7);
    // Text of blanks only: the first space becomes &#32; and the second stays literal, which is
    // enough to tell it from layout whitespace.
    note.SetName(L"  ");
    // In element text only the carriage return needs a reference, because a parser would fold a
    // literal CR LF into LF. Quotes stay as they are here, unlike in the attribute.
    note.SetOriginator(L"a<b>&c\r\n\"d\" 'e'");
    note.SetDescription(L"");
    note.SetComment(L"c");
    VAdministration& admin = m.MakeAdministration();
    VEcuName& name = admin.MakeEcuNameCollection().Add();
    name.SetName(L"\t");
    name.SetComment(L"x");
    name.EditProcessingInstructions().Add(L"p", L"q r");
    // The second Make call must return the collection that already holds the first name; the
    // expected text has both ECU_NAME elements.
    admin.MakeEcuNameCollection().Add().SetName(L"");
    admin.MakeTableFieldChoiceCollection(); // present but empty: stands directly, so nothing shows it
    admin.MakeDocumentCollection();         // present and empty behind its wrapper
    // A collection with a comment but no members still gets its element, which carries the
    // comment.
    m.MakeDependencyCollection().SetComment(L"none yet");
    return pModel;
}

// The root's comment stands before its element, while those of nested objects stand inside theirs.
// ADMINISTRATION precedes NOTES although the notes were made first, so order does not follow
// creation. ECU_NAME stays on one line, as added line breaks would become part of its text.
const char kSmallIndented[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!-- head -->\n"
    "<MDX VERSION=\"4&quot;&lt;&amp;&gt;&#9;&#10;&#13;\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n"
    "  <?pi?>\n"
    "  <ADMINISTRATION>\n"
    "    <ECU_NAME><!--x--><?p q r?>&#9;</ECU_NAME>\n"
    "    <ECU_NAME/>\n"
    "    <SPECIFICATION_DOCUMENTS/>\n"
    "  </ADMINISTRATION>\n"
    "  <NOTES>\n"
    "    <NOTE ID=\"N1\">\n"
    "      <!--c-->\n"
    "      <NUMBER>7</NUMBER>\n"
    "      <NAME>&#32; </NAME>\n"
    "      <ORIGINATOR>a&lt;b&gt;&amp;c&#13;\n\"d\" 'e'</ORIGINATOR>\n"
    "      <DESCRIPTION/>\n"
    "    </NOTE>\n"
    "  </NOTES>\n"
    "  <DEPENDENCIES>\n"
    "    <!--none yet-->\n"
    "  </DEPENDENCIES>\n"
    "</MDX>\n";

// No line break is added between elements or at the end; the one left belongs to the text of
// ORIGINATOR.
const char kSmallCompact[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!-- head -->"
    "<MDX VERSION=\"4&quot;&lt;&amp;&gt;&#9;&#10;&#13;\" xmlns:xlink=\"http://www.w3.org/1999/xlink\"><?pi?>"
    "<ADMINISTRATION><ECU_NAME><!--x--><?p q r?>&#9;</ECU_NAME><ECU_NAME/><SPECIFICATION_DOCUMENTS/></ADMINISTRATION>"
    "<NOTES><NOTE ID=\"N1\"><!--c--><NUMBER>7</NUMBER><NAME>&#32; </NAME><ORIGINATOR>a&lt;b&gt;&amp;c&#13;\n\"d\" 'e'</ORIGINATOR><DESCRIPTION/></NOTE></NOTES>"
    "<DEPENDENCIES><!--none yet--></DEPENDENCIES></MDX>";

TEST(XmlWriter, WritesEscapedTextInBothLayouts)
{
    const std::unique_ptr<VMdx> pModel = SmallModel();
    EXPECT_EQ(kSmallIndented, VMdx40XmlWriter().WriteString(*pModel));
    VMdx40XmlWriterOptions compact;
    compact.indent = false;
    EXPECT_EQ(kSmallCompact, VMdx40XmlWriter(compact).WriteString(*pModel));
}

TEST(XmlWriter, WhatItWritesReadsBackTheSame)
{
    const std::unique_ptr<VMdx> pModel = SmallModel();
    for (const char* pText : {kSmallIndented, kSmallCompact}) {
        const std::string text = pText;
        const VMdxReadResult result = VMdxReader().ReadBuffer(text.data(), text.size());
        ASSERT_TRUE(result.pModel) << NReaderTest::ErrorLines(result.errors).front();
        // Refers into result, which owns the model, so it holds only within this pass of the loop.
        const VMdx& m = *result.pModel;
        EXPECT_STREQ(pModel->GetVersion(), m.GetVersion());
        EXPECT_STREQ(L" head ", m.GetComment());
        EXPECT_STREQ(L"  ", m.NoteCollection().At(0).GetName());
        EXPECT_STREQ(L"a<b>&c\r\n\"d\" 'e'", m.NoteCollection().At(0).GetOriginator());
        EXPECT_STREQ(L"\t", m.GetAdministration().GetEcuNameCollection().At(0).GetName());
        EXPECT_STREQ(L"x", m.GetAdministration().GetEcuNameCollection().At(0).GetComment());
        EXPECT_TRUE(m.GetAdministration().HasDocumentCollection());
        EXPECT_STREQ(L"none yet", m.DependencyCollection().GetComment());
        // The one loss: an empty collection whose members stand directly leaves no trace.
        EXPECT_FALSE(m.GetAdministration().HasTableFieldChoiceCollection());
    }
}

// An element written on its own is treated like the root: its comment goes in front of it, not
// inside as it would within a document.
TEST(XmlWriter, FragmentsCarryTheirCommentFirst)
{
    VEnumMemberCollection members;
    members.SetComment(L"values");
    members.Add().SetEnumValue(L"1");
    EXPECT_EQ("<!--values-->\n<ENUMERATED_PARAMETERS>\n  <ENUM_MEMBER>\n    <ENUM_VALUE>1</ENUM_VALUE>\n  </ENUM_MEMBER>\n</ENUMERATED_PARAMETERS>\n",
              VMdx40XmlWriter().WriteElementString(members));
    // This collection has no element of its own, so there is nothing to write as a fragment, and
    // the writer throws instead of returning an empty text.
    VDidCollection dids;
    EXPECT_THROW(VMdx40XmlWriter().WriteElementString(dids), std::invalid_argument);
}

// One case: spoil puts a single unwritable thing into an empty model, and pMessage is the whole
// exception text expected for it.
struct VRefusal {
    const char* pName;
    std::function<void(VMdx&)> spoil;
    const char* pMessage;
};

// Comments and processing instructions know no character references, so '--', '?>' and a carriage
// return there cannot be escaped and must be refused. The lone surrogate 0xD800 is half of a pair
// and no character by itself. Messages name the nearest element: the same kind of fault gives
// 'MDX' on the root and 'NOTE' on a note.
const VRefusal kRefusals[] = {
    {"dashes in a comment", [](VMdx& m) { m.MakeNoteCollection().Add().SetComment(L"a--b"); }, "the comment of 'NOTE' holds '--' or ends in '-'"},
    {"comment ending in a dash", [](VMdx& m) { m.SetComment(L"a-"); }, "the comment of 'MDX' holds '--' or ends in '-'"},
    {"carriage return in a comment", [](VMdx& m) { m.MakeNoteCollection().SetComment(L"a\rb"); },
     "character U+000D cannot be kept in a comment or processing instruction (in 'NOTES')"},
    {"end of a processing instruction", [](VMdx& m) { m.EditProcessingInstructions().Add(L"p", L"a?>b"); }, "a processing instruction in 'MDX' holds '?>'"},
    {"processing instruction without a name", [](VMdx& m) { m.EditProcessingInstructions().Add(L"", L"x"); }, "a processing instruction in 'MDX' has no valid name"},
    {"processing instruction with a bad name", [](VMdx& m) { m.EditProcessingInstructions().Add(L"1 2", L"x"); }, "a processing instruction in 'MDX' has no valid name"},
    {"control character", [](VMdx& m) { m.SetVersion(std::wstring(L"a\x01", 2)); }, "character U+0001 cannot be written in XML (in 'MDX')"},
    {"lone surrogate", [](VMdx& m) { m.MakeNoteCollection().Add().SetName(std::wstring(1, static_cast<wchar_t>(0xD800))); },
     "character U+D800 cannot be written in XML (in 'NOTE')"},
    {"enumeration value without a text", [](VMdx& m) { m.MakeEcuData().MakeDidCollection().Add().SetDidType(static_cast<VDidType>(5)); },
     "value 5 of 'DidType' in 'DID' is no DidType"},
};

TEST(XmlWriter, RefusesWhatXmlCannotCarry)
{
    for (const VRefusal& c : kRefusals) {
        VMdx model;
        c.spoil(model);
        try {
            (void)VMdx40XmlWriter().WriteString(model);
            // Reached only when the write did not throw.
            ADD_FAILURE() << c.pName << ": written";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(c.pMessage, e.what()) << c.pName;
        }
    }
}

TEST(XmlWriter, WriteFileReportsAFileThatCannotBeOpened)
{
    NTest::VTempDir dir;
    VMdx model;
    // Missing parent directories are not created, and the failure comes back as false, not as an
    // exception.
    EXPECT_FALSE(VMdx40XmlWriter().WriteFile(model, dir.File("missing/dir/out.xml")));
    EXPECT_TRUE(VMdx40XmlWriter().WriteFile(model, dir.File("out.xml")));
    // A model with nothing set still gets its VERSION attribute, empty, and a self-closed root.
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MDX VERSION=\"\" xmlns:xlink=\"http://www.w3.org/1999/xlink\"/>\n",
              NTest::ReadFile(dir.File("out.xml")));
}

} // namespace
