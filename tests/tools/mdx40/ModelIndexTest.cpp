/*
 * Checks how a model is laid out as a numbered list of objects and what is counted from that list.
 * Both halves start the same way: a short XML body is read into a model, and a VModelIndex is
 * built over it. The first half reads paths, ordinals and subtree ends from the index; the second
 * gives the index to Summarize and matches the printed summary whole. The kinds that the summary
 * counts are checked against the schema as well.
 */
#include "MemberValues.h"
#include "Summary.h"
#include "VModelIndex.h"

#include "RoMDX40Model/VMdxReader.h"
#include "RoMDX40Model/VMdxSchema.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace NMdx40Tool {
namespace {

std::unique_ptr<NMDX40::VMdx> Model(const std::string& body)
{
    const std::string xml = "<MDX VERSION=\"4.0\">" + body + "</MDX>";
    NMDX40::VMdxReadResult read = NMDX40::VMdxReader().ReadBuffer(xml.data(), xml.size(), "test.xml");
    EXPECT_TRUE(read.errors.empty()) << read.errors.front().ToString();
    return std::move(read.pModel);
}

std::vector<std::string> Paths(const VModelIndex& index)
{
    std::vector<std::string> paths;
    // Numbers run from 0 in document order, an object before what lies below it, so the list of
    // paths shows the order of the index as well.
    for (std::uint32_t n = 0; n < index.Count(); ++n) paths.push_back(index.Path(n));
    return paths;
}

// Places count per element name within one member, as XPath does, also where
// a member holds the alternatives of a choice; a choice that is a collection
// has its own element in the path.
TEST(ModelIndex, PathsFollowTheDocument)
{
    const auto pModel = Model(
        "<ADMINISTRATION><ECU_NAME>A</ECU_NAME><ECU_NAME>B</ECU_NAME>"
        "<TABLE ID=\"t\"><NAME>T</NAME><FIELD><NAME>x</NAME></FIELD></TABLE><FIELD><NAME>F1</NAME></FIELD>"
        "<TABLE><NAME>U</NAME></TABLE><FIELD><NAME>F2</NAME></FIELD></ADMINISTRATION>"
        "<ECU_DATA><DATA_IDENTIFIERS><DID><NAME>d</NAME><NUMBER>1</NUMBER><DID_TYPE>STATUS</DID_TYPE>"
        "<SUB_FIELD><LEAST_SIG_BIT>0</LEAST_SIG_BIT><MOST_SIG_BIT>1</MOST_SIG_BIT><DATA_DEFINITION>"
        "<DATA_TYPE>ENUMERATED</DATA_TYPE><ENUMERATED_PARAMETERS><ENUM_MEMBER><ENUM_VALUE>0</ENUM_VALUE></ENUM_MEMBER>"
        "<ENUM_MEMBER ID=\"e1\"><ENUM_VALUE>1</ENUM_VALUE></ENUM_MEMBER></ENUMERATED_PARAMETERS></DATA_DEFINITION>"
        "</SUB_FIELD></DID></DATA_IDENTIFIERS><ROUTINE_IDENTIFIERS/></ECU_DATA>");
    const VModelIndex index(*pModel);
    const std::string a = "MDX › ADMINISTRATION › ";
    const std::string d = "MDX › ECU_DATA › DATA_IDENTIFIERS › DID[1] › SUB_FIELD[1] › DATA_DEFINITION › ENUMERATED_PARAMETERS › ";
    // Wrappers such as DATA_IDENTIFIERS appear in a path but get no entry of their own. A place
    // counts objects with an ID too: the table after TABLE[ID=t] is TABLE[2], although it is the
    // first without an ID.
    EXPECT_EQ(Paths(index), (std::vector<std::string>{
                                "MDX", "MDX › ADMINISTRATION", a + "ECU_NAME[1]", a + "ECU_NAME[2]", a + "TABLE[ID=t]",
                                a + "TABLE[ID=t] › FIELD[1]", a + "FIELD[1]", a + "TABLE[2]", a + "FIELD[2]",
                                "MDX › ECU_DATA", "MDX › ECU_DATA › DATA_IDENTIFIERS › DID[1]",
                                "MDX › ECU_DATA › DATA_IDENTIFIERS › DID[1] › SUB_FIELD[1]",
                                "MDX › ECU_DATA › DATA_IDENTIFIERS › DID[1] › SUB_FIELD[1] › DATA_DEFINITION",
                                d + "ENUM_MEMBER[1]", d + "ENUM_MEMBER[ID=e1]"}));
    // Ordinals count only the objects without an ID.
    EXPECT_EQ(index.At(4).nOrdinal, 0u);  // TABLE[ID=t]
    EXPECT_EQ(index.At(7).nOrdinal, 1u);  // the second TABLE, the first without an ID
    // Each subtree ends after its last object.
    EXPECT_EQ(index.At(0).nEnd, index.Count());
    // Objects 4 and 5 are the table and its one field, so the end is 6, one past the last.
    EXPECT_EQ(index.At(4).nEnd, 6u);
    // ECU_DATA is object 9 and the index ends at 15, which leaves objects 10 to 14 below it: 15 -
    // 9 - 1 = 5.
    EXPECT_EQ(index.At(9).ObjectsBelow(9), 5u);
}

TEST(ModelIndex, AnEmptyIdIdentifiesNothing)
{
    const auto pModel = Model("<DEPENDENCIES><DEPENDENCY ID=\"\"><NAME>x</NAME></DEPENDENCY></DEPENDENCIES>");
    const VModelIndex index(*pModel);
    ASSERT_EQ(index.Count(), 2u);
    // The empty ID is treated like a missing one: no pointer is kept, and the path falls back to
    // the place.
    EXPECT_EQ(index.At(1).pId, nullptr);
    EXPECT_EQ(index.Path(1), "MDX › DEPENDENCIES › DEPENDENCY[1]");
}

// The kinds list counts are named by element; a renamed class must not make
// a count silently zero.
TEST(Summary, EveryCountedKindIsInTheSchema)
{
    for (const VKindSpec& spec : CountedKinds()) {
        const NMDX40::VMdxClassInfo* pInfo = NMDX40::VMdxSchema::Instance().FindByXmlName(spec.pElement);
        ASSERT_NE(pInfo, nullptr) << spec.pElement;
        // pBy may be null, and then there is no member to look up.
        if (spec.pBy) {
            EXPECT_GE(FindMember(pInfo->tag, spec.pBy), 0) << spec.pElement << " " << spec.pBy;
        }
    }
}

TEST(Summary, CountsAndBreaksDown)
{
    const auto pModel = Model(
        "<ADMINISTRATION><ECU_NAME>Seat</ECU_NAME></ADMINISTRATION><PROTOCOL><APPLICATION_LAYER>"
        "<NEGATIVE_RESPONSE_CODES_SUPPORTED/><SESSIONS_SUPPORTED/><SECURITY_LEVELS_SUPPORTED/><SERVICES_SUPPORTED>"
        "<SERVICE><NAME>a</NAME><NUMBER>0x22</NUMBER></SERVICE><SERVICE><NAME>b</NAME><NUMBER>0x10</NUMBER></SERVICE>"
        "<SERVICE><NAME>c</NAME><NUMBER>0x22</NUMBER></SERVICE></SERVICES_SUPPORTED></APPLICATION_LAYER></PROTOCOL>"
        "<ECU_DATA><DATA_IDENTIFIERS><DID><NAME>d</NAME><NUMBER>1</NUMBER><DID_TYPE>IO_CONTROL</DID_TYPE></DID>"
        "</DATA_IDENTIFIERS><ROUTINE_IDENTIFIERS/></ECU_DATA>");
    const VModelIndex index(*pModel);
    const VSummary summary = Summarize(index);
    EXPECT_EQ(summary.ecuName, "Seat");
    // No short name is given in the XML, which yields an empty text rather than an error.
    EXPECT_EQ(summary.shortName, "");
    EXPECT_EQ(summary.version, "4.0");
    std::ostringstream text;
    WriteSummaryText(text, "seat.xml", summary, index, false);
    // Ten objects: MDX, ADMINISTRATION, ECU_NAME, PROTOCOL, APPLICATION_LAYER, three SERVICE,
    // ECU_DATA and DID; the empty lists are not counted. The services stand in the document as
    // 0x22, 0x10, 0x22 and are printed in ascending order, with the repeated number once and
    // marked 2x.
    EXPECT_EQ(text.str(),
              "seat.xml\n"
              "  ECU               Seat\n"
              "  MDX version       4.0\n"
              "  specification     (none)\n"
              "  sessions          0\n"
              "  security levels   0\n"
              "  services          3: 0x10 0x22 (2x)\n"
              "  DIDs              1 (IO_CONTROL 1)\n"
              "  routines          0\n"
              "  memory areas      0\n"
              "  DTCs              0\n"
              "  procedures        0\n"
              "  notes             0\n"
              "  dependencies      0\n"
              "  objects           10, 0 with an ID\n");
}

} // namespace
} // namespace NMdx40Tool
