/*
 * Checks the comparison of two MDX models, mostly through the text it writes. XML bodies are read
 * into models, each model is indexed, the two indexes are compared and the written text is matched
 * whole, so wording, order of entries and the closing count line are all pinned. One test goes
 * another way: it changes the example model in place, member by member through the schema, and
 * looks at the differences themselves. An index points into its model, so a model has to outlive
 * its indexes, and an index made before a change is not used to compare the changed model.
 */
#include "CompareOutput.h"
#include "Comparison.h"
#include "VModelIndex.h"

#include "RoMDX40Model/VMdxReader.h"
#include "RoMDX40Model/VMdxSchema.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

namespace NMdx40Tool {
namespace {

using NMDX40::VMdxMemberInfo;
using NMDX40::VMdxMemberKind;

// Wraps the body in the root element and reads it from memory. A body with a read error fails the
// calling test here, with the first error as the message.
std::unique_ptr<NMDX40::VMdx> Model(const std::string& body)
{
    const std::string xml = "<MDX VERSION=\"4.0\">" + body + "</MDX>";
    NMDX40::VMdxReadResult read = NMDX40::VMdxReader().ReadBuffer(xml.data(), xml.size(), "test.xml");
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty error list.
    EXPECT_TRUE(read.errors.empty()) << read.errors.front().ToString();
    // pModel is a member of a local, which a return does not move by itself; without std::move the
    // unique_ptr would have to be copied, and that does not compile.
    return std::move(read.pModel);
}

// Reads the example from the source tree anew on each call, so two calls give two separate models
// and one can be changed while the other stays as the reference.
std::unique_ptr<NMDX40::VMdx> Example()
{
    NMDX40::VMdxReadResult read =
        NMDX40::VMdxReader().ReadFile(std::string(ROMDX_SOURCE_DIR) + "/examples/body-controller.mdx40.xml");
    EXPECT_TRUE(read.errors.empty());
    return std::move(read.pModel);
}

// The text output without its two file lines.
std::string Differences(const NMDX40::VMdx& oldModel, const NMDX40::VMdx& newModel, bool comments = false)
{
    // Both indexes refer to the caller's models, which stay alive through the whole call.
    const VModelIndex oldIndex(oldModel), newIndex(newModel);
    VCompareOptions options;
    options.comments = comments;
    const VComparison comparison = Compare(oldIndex, newIndex, options);
    std::ostringstream text;
    const std::string oldName = "old", newName = "new";
    WriteComparisonText(text, VComparedFiles{oldName, newName, oldIndex, newIndex}, comparison);
    const std::string all = text.str();
    const std::string head = "--- old\n+++ new\n";
    // Equal models write nothing, not even the two file lines, so this has to come before the
    // check of the head.
    if (all.empty()) return "";
    // Compares only the first 16 bytes, the length of the head. An ASSERT cannot stand here, since
    // it needs a function returning void.
    EXPECT_EQ(all.compare(0, head.size(), head), 0) << all;
    return all.substr(head.size());
}

// The two models are temporaries that live until the end of the full expression, long enough for
// the indexes made inside the call; the result is a string of its own.
std::string Differences(const std::string& oldBody, const std::string& newBody, bool comments = false)
{
    return Differences(*Model(oldBody), *Model(newBody), comments);
}

// Gives the object the same text as ID and NAME and always the NUMBER 1, so Did("a", "") and
// Did("b", "") differ in ID and NAME. The cases that rename write their new DID by hand, because
// there the NAME has to stay while the ID changes.
std::string Did(const std::string& id, const std::string& inside)
{
    return "<DID ID=\"" + id + "\"><NAME>" + id + "</NAME><NUMBER>1</NUMBER><DID_TYPE>STATUS</DID_TYPE>" + inside + "</DID>";
}

// An empty id leaves the attribute out altogether instead of writing an empty one, which makes the
// sub-field an object that can only be matched by its place.
std::string SubField(unsigned int nLow, unsigned int nHigh, const std::string& id = "")
{
    return "<SUB_FIELD" + (id.empty() ? std::string() : " ID=\"" + id + "\"") + "><LEAST_SIG_BIT>" + std::to_string(nLow) +
           "</LEAST_SIG_BIT><MOST_SIG_BIT>" + std::to_string(nHigh) + "</MOST_SIG_BIT></SUB_FIELD>";
}

// The empty ROUTINE_IDENTIFIERS is the same on both sides and so adds no difference; what is in
// more follows it inside ECU_DATA.
std::string EcuData(const std::string& dids, const std::string& more = "")
{
    return "<ECU_DATA><DATA_IDENTIFIERS>" + dids + "</DATA_IDENTIFIERS><ROUTINE_IDENTIFIERS/>" + more + "</ECU_DATA>";
}

// The path common to the DIDs, with its last separator. It is a plain pointer, so an expected text
// has to begin with a std::string before kDids is added to it; two pointers cannot be added.
const char* const kDids = "MDX › ECU_DATA › DATA_IDENTIFIERS › ";

// One pair of models and the text expected for it, without the two file lines. An empty expected
// text means that the models count as equal. pName becomes part of the test's name, so it has to
// be unique and made of letters, digits and underscores.
struct VRuleCase {
    const char* pName;
    std::string oldBody;
    std::string newBody;
    std::string expected;
};

class VMatchingRules : public ::testing::TestWithParam<VRuleCase> {};

// Runs with comments left out of the comparison, the default of Differences.
TEST_P(VMatchingRules, ReportsWhatTheRulesSay)
{
    EXPECT_EQ(Differences(GetParam().oldBody, GetParam().newBody), GetParam().expected);
}

// In the first case the old places hold bits 0-3 and 4-7, the new ones 0-1, 0-3 and 4-7. Place 1
// pairs 0-3 with 0-1, so the high bit goes 3 → 1; place 2 pairs 4-7 with 0-3; place 3 has no
// partner and is added. The rename cases mark a border: a DID whose ID alone changed is paired
// with its old self, even when a sub-field below it differs, while one whose ID, NAME and NUMBER
// all changed is reported as removed and added.
INSTANTIATE_TEST_SUITE_P(
    Compare, VMatchingRules,
    ::testing::Values(
        VRuleCase{"ObjectsWithoutIdGoByPlaceSoAnInsertionShiftsThem",
                  EcuData(Did("d", SubField(0, 3) + SubField(4, 7))),
                  EcuData(Did("d", SubField(0, 1) + SubField(0, 3) + SubField(4, 7))),
                  std::string("changed ") + kDids + "DID[ID=d] › SUB_FIELD[1]\n        MOST_SIG_BIT: 3 → 1\n"
                      "changed " + kDids + "DID[ID=d] › SUB_FIELD[2]\n        LEAST_SIG_BIT: 4 → 0\n        MOST_SIG_BIT: 7 → 3\n"
                      "added   " + kDids + "DID[ID=d] › SUB_FIELD[3]\n"
                      "3 differences: 1 added, 0 removed, 2 changed, 0 moved\n"},
        VRuleCase{"AnIdTwiceGoesFirstWithFirst",
                  "<NOTES><NOTE ID=\"n\"><NUMBER>1</NUMBER></NOTE><NOTE ID=\"n\"><NUMBER>2</NUMBER></NOTE></NOTES>",
                  "<NOTES><NOTE ID=\"n\"><NUMBER>1</NUMBER></NOTE><NOTE ID=\"n\"><NUMBER>3</NUMBER></NOTE></NOTES>",
                  "changed MDX › NOTES › NOTE[ID=n]\n        NUMBER: 2 → 3\n"
                  "1 difference: 0 added, 0 removed, 1 changed, 0 moved\n"},
        VRuleCase{"RenamedAndChangedAtOnceIsRemovedAndAdded",
                  EcuData(Did("a", "")),
                  EcuData("<DID ID=\"b\"><NAME>b</NAME><NUMBER>2</NUMBER><DID_TYPE>STATUS</DID_TYPE></DID>"),
                  std::string("removed ") + kDids + "DID[ID=a]\nadded   " + kDids + "DID[ID=b]\n"
                      "2 differences: 1 added, 1 removed, 0 changed, 0 moved\n"},
        VRuleCase{"RenamedKeepsWhatIsBelowIt",
                  EcuData(Did("a", SubField(0, 7))),
                  EcuData("<DID ID=\"b\"><NAME>a</NAME><NUMBER>1</NUMBER><DID_TYPE>STATUS</DID_TYPE>" + SubField(0, 6) + "</DID>"),
                  std::string("renamed ") + kDids + "DID[ID=b]\n        ID: \"a\" → \"b\"\n"
                      "changed " + kDids + "DID[ID=b] › SUB_FIELD[1]\n        MOST_SIG_BIT: 7 → 6\n"
                      "2 differences: 0 added, 0 removed, 2 changed, 0 moved\n"},
        // The references that only follow a renamed ID are the rename's, not changes of their own;
        // one that also changed otherwise stays a change.
        VRuleCase{"ReferencesFollowingARenameAreFoldedIntoIt",
                  EcuData(Did("a", "") +
                          Did("c", "<DID_ACCESS_PARAMETERS><READABLE SERVICE_REFS=\"a x\" SESSION_REFS=\"a\"/>"
                                   "</DID_ACCESS_PARAMETERS>") +
                          Did("e", "<DID_ACCESS_PARAMETERS><READABLE SERVICE_REFS=\"a\" SESSION_REFS=\"\"/>"
                                   "</DID_ACCESS_PARAMETERS>")),
                  EcuData("<DID ID=\"b\"><NAME>a</NAME><NUMBER>1</NUMBER><DID_TYPE>STATUS</DID_TYPE></DID>" +
                          Did("c", "<DID_ACCESS_PARAMETERS><READABLE SERVICE_REFS=\"b x\" SESSION_REFS=\"b\"/>"
                                   "</DID_ACCESS_PARAMETERS>") +
                          Did("e", "<DID_ACCESS_PARAMETERS><READABLE SERVICE_REFS=\"x\" SESSION_REFS=\"\"/>"
                                   "</DID_ACCESS_PARAMETERS>")),
                  std::string("renamed ") + kDids + "DID[ID=b]\n        ID: \"a\" → \"b\"; 2 references follow\n"
                      "changed " + kDids + "DID[ID=e] › DID_ACCESS_PARAMETERS › READABLE\n        SERVICE_REFS: \"a\" → \"x\"\n"
                      "2 differences: 0 added, 0 removed, 2 changed, 0 moved\n"},
        VRuleCase{"WhatGoesWithARemovedOwnerIsCountedAndWhatIsKeptIsMoved",
                  EcuData(Did("a", SubField(0, 1) + SubField(2, 3, "kept")) + Did("b", "")),
                  EcuData(Did("b", SubField(2, 3, "kept"))),
                  std::string("removed ") + kDids + "DID[ID=a] (and 1 object within)\n"
                      "moved   " + kDids + "DID[ID=a] › SUB_FIELD[ID=kept]\n      → " + kDids + "DID[ID=b] › SUB_FIELD[ID=kept]\n"
                      "2 differences: 0 added, 1 removed, 0 changed, 1 moved\n"},
        VRuleCase{"AnotherAlternativeOfAChoiceIsRemovedAndAdded",
                  EcuData(Did("a", "<IMPLEMENTATION_STATUS><DATE><YEAR>2024</YEAR><MONTH>MAR</MONTH><DAY>1</DAY></DATE>"
                                   "</IMPLEMENTATION_STATUS>")),
                  EcuData(Did("a", "<IMPLEMENTATION_STATUS><DATE_WEEK><YEAR>2024</YEAR><WEEK>9</WEEK></DATE_WEEK>"
                                   "</IMPLEMENTATION_STATUS>")),
                  std::string("removed ") + kDids + "DID[ID=a] › IMPLEMENTATION_STATUS › DATE\n"
                      "added   " + kDids + "DID[ID=a] › IMPLEMENTATION_STATUS › DATE_WEEK\n"
                      "2 differences: 1 added, 1 removed, 0 changed, 0 moved\n"},
        VRuleCase{"AnEmptyWrapperThatComesIsAChangedMember",
                  EcuData(""), EcuData("", "<MEMORY_AREAS/>"),
                  "changed MDX › ECU_DATA\n        MEMORY_AREAS: (none) → present\n"
                  "1 difference: 0 added, 0 removed, 1 changed, 0 moved\n"},
        VRuleCase{"ListsOfTextsAndOwnTextsAreMembers",
                  "<ADMINISTRATION><ECU_NAME>Seat</ECU_NAME></ADMINISTRATION><PROTOCOL><PHYSICAL_AND_LINK_LAYER ID=\"p\">"
                  "<UUDT_RESPONSE_ADDRESSES><UUDT_ADDRESS>0x5E6</UUDT_ADDRESS></UUDT_RESPONSE_ADDRESSES>"
                  "</PHYSICAL_AND_LINK_LAYER></PROTOCOL>",
                  "<ADMINISTRATION><ECU_NAME>Seat \"B\"</ECU_NAME></ADMINISTRATION><PROTOCOL><PHYSICAL_AND_LINK_LAYER ID=\"p\">"
                  "<UUDT_RESPONSE_ADDRESSES><UUDT_ADDRESS>0x5E6</UUDT_ADDRESS><UUDT_ADDRESS>0x5E7</UUDT_ADDRESS>"
                  "</UUDT_RESPONSE_ADDRESSES></PHYSICAL_AND_LINK_LAYER></PROTOCOL>",
                  "changed MDX › ADMINISTRATION › ECU_NAME[1]\n        text: \"Seat\" → \"Seat \\\"B\\\"\"\n"
                  "changed MDX › PROTOCOL › PHYSICAL_AND_LINK_LAYER[ID=p]\n"
                  "        UUDT_RESPONSE_ADDRESSES: [\"0x5E6\"] → [\"0x5E6\", \"0x5E7\"]\n"
                  "2 differences: 0 added, 0 removed, 2 changed, 0 moved\n"},
        VRuleCase{"TheOrderOfIdentifiedObjectsIsNotCompared",
                  EcuData(Did("a", "") + Did("b", "")), EcuData(Did("b", "") + Did("a", "")), ""},
        VRuleCase{"ARemovedObjectStandsWhereItStood",
                  EcuData(Did("a", "") + Did("b", "") + Did("c", "")),
                  EcuData(Did("a", "") + Did("c", "") + Did("d", "")),
                  std::string("removed ") + kDids + "DID[ID=b]\nadded   " + kDids + "DID[ID=d]\n"
                      "2 differences: 1 added, 1 removed, 0 changed, 0 moved\n"},
        VRuleCase{"NumbersEnumerationsAndFloatingPoint",
                  EcuData(Did("a", "<SUB_FIELD><LEAST_SIG_BIT>0</LEAST_SIG_BIT><MOST_SIG_BIT>7</MOST_SIG_BIT><DATA_DEFINITION>"
                                   "<DATA_TYPE>UNSIGNED_INTEGER</DATA_TYPE><NUMERIC_PARAMETERS><OFFSET>0</OFFSET><UNITS>V</UNITS>"
                                   "</NUMERIC_PARAMETERS></DATA_DEFINITION></SUB_FIELD>")),
                  EcuData(Did("a", "<SUB_FIELD><LEAST_SIG_BIT>0</LEAST_SIG_BIT><MOST_SIG_BIT>7</MOST_SIG_BIT><DATA_DEFINITION>"
                                   "<DATA_TYPE>SIGNED_INTEGER</DATA_TYPE><NUMERIC_PARAMETERS><OFFSET>-0</OFFSET><UNITS>V</UNITS>"
                                   "<RANGE_LOW>1e-06</RANGE_LOW><RANGE_HIGH>inf</RANGE_HIGH></NUMERIC_PARAMETERS></DATA_DEFINITION>"
                                   "</SUB_FIELD>")),
                  std::string("changed ") + kDids + "DID[ID=a] › SUB_FIELD[1] › DATA_DEFINITION\n"
                      "        DATA_TYPE: UNSIGNED_INTEGER → SIGNED_INTEGER\n"
                      "changed " + kDids + "DID[ID=a] › SUB_FIELD[1] › DATA_DEFINITION › NUMERIC_PARAMETERS\n"
                      "        OFFSET: 0 → -0\n        RANGE_LOW: (none) → 1e-06\n        RANGE_HIGH: (none) → inf\n"
                      "2 differences: 0 added, 0 removed, 2 changed, 0 moved\n"}),
    [](const ::testing::TestParamInfo<VRuleCase>& info) { return std::string(info.param.pName); });

// The comment stands in DATA_IDENTIFIERS, a wrapper, and is therefore reported as a member of the
// ECU_DATA that holds it; the processing instruction stands inside the DID and is reported there.
TEST(Compare, CommentsOfObjectsAndWrappersCountOnlyWhenAsked)
{
    const std::string oldBody = EcuData("<!--first-->" + Did("a", "<?tool v1?>"));
    const std::string newBody = EcuData("<!--second-->" + Did("a", "<?tool v2?>"));
    // With the option off, models that differ only in these two places are equal and write
    // nothing.
    EXPECT_EQ(Differences(oldBody, newBody), "");
    EXPECT_EQ(Differences(oldBody, newBody, true),
              "changed MDX › ECU_DATA\n        DATA_IDENTIFIERS comment: \"first\" → \"second\"\n"
              "changed MDX › ECU_DATA › DATA_IDENTIFIERS › DID[ID=a]\n"
              "        processing instructions: [\"<?tool v1?>\"] → [\"<?tool v2?>\"]\n"
              "2 differences: 0 added, 0 removed, 2 changed, 0 moved\n");
}

// Compares two separate readings with comments counted as well, the stricter of the two settings.
TEST(Compare, TheExampleEqualsItself)
{
    EXPECT_EQ(Differences(*Example(), *Example(), true), "");
}

// A new value for a member of any kind, through the schema alone.
void Mutate(const VMdxMemberInfo& member, NMDX40::VMdxElement& element)
{
    // Each kind is given a value that differs from its old one, so that the comparison has
    // something to find; the kinds left to the default are not touched.
    switch (member.kind) {
    // The old text is copied into a string of its own before the setter runs, so appending does
    // not work on the element's storage.
    case VMdxMemberKind::Text: member.pSetText(element, std::wstring(member.pGetText(element)) + L"~"); break;
    case VMdxMemberKind::UInt: member.pSetUInt(element, member.pGetUInt(element) + 1); break;
    case VMdxMemberKind::Int: member.pSetInt(element, member.pGetInt(element) + 1); break;
    case VMdxMemberKind::Double: member.pSetDouble(element, member.pGetDouble(element) + 1.5); break;
    // Steps to the next enumerator and wraps after the last, so the value stays in range: with
    // nCount 3, 1 becomes 2 and 2 becomes 0.
    case VMdxMemberKind::Enum: member.pSetUInt(element, (member.pGetUInt(element) + 1) % member.pEnum->nCount); break;
    case VMdxMemberKind::Strings: member.pMakeStrings(element)->Add(L"extra"); break;
    default: break;
    }
}

// Names the kinds that Mutate changes, and the two have to stay in step. A kind accepted here but
// left to Mutate's default would be compared unchanged, give no difference and fail the test
// below; it also needs its case in the switch that puts values back.
bool IsMutable(const VMdxMemberInfo& member)
{
    switch (member.kind) {
    case VMdxMemberKind::Text:
    case VMdxMemberKind::UInt:
    case VMdxMemberKind::Int:
    case VMdxMemberKind::Double:
    case VMdxMemberKind::Enum:
    case VMdxMemberKind::Strings: return true;
    default: return false;
    }
}

// Every value member of every object of the example, changed alone, is one
// difference: that object, changed in that member. Nothing in the
// comparison knows a class, so this reaches every kind of member it reads.
TEST(Compare, EachMemberOfEachObjectChangedAloneIsOneDifference)
{
    // pOld stays as it was read and serves as the reference; pNew is changed in place and put back
    // after each case.
    const auto pOld = Example();
    const auto pNew = Example();
    const VModelIndex oldIndex(*pOld);
    // Made once, before any change, and used to go through the objects by number. newIndex is made
    // afresh after each mutation, so that the comparison does not rest on anything indexed
    // earlier.
    const VModelIndex walk(*pNew);
    std::size_t nMutations = 0;
    for (std::uint32_t n = 0; n < walk.Count(); ++n) {
        // The index hands out const elements only. Casting that away is well defined, as the model
        // behind pNew was not created const.
        auto& element = const_cast<NMDX40::VMdxElement&>(*walk.At(n).pElement);
        const auto& members = NMDX40::VMdxSchema::Instance().Of(element.GetMdxTag()).members;
        for (std::size_t m = 0; m < members.size(); ++m) {
            const VMdxMemberInfo& member = members[m];
            // An absent member that is set comes with its range partner.
            if (!IsMutable(member) || !member.IsPresent(element)) continue;
            // Taken before the mutation, as the element will no longer hold the old value
            // afterwards. ValueText takes the member by its position in the schema's list, hence
            // the loop by number.
            const std::string before = ValueText(element, m);
            Mutate(member, element);
            const VModelIndex newIndex(*pNew);
            const VComparison comparison = Compare(oldIndex, newIndex, VCompareOptions());
            // Has to be an ASSERT, as the next line takes the first difference and an empty list
            // has none.
            ASSERT_EQ(comparison.differences.size(), 1u) << walk.Path(n) << " " << member.pStem;
            const VDifference& difference = comparison.differences.front();
            EXPECT_EQ(difference.change, VChange::Changed) << walk.Path(n) << " " << member.pStem;
            // Changing a value adds and removes no object, so object n of one model corresponds to
            // object n of the other and both sides must give the number the walk is at.
            EXPECT_EQ(difference.nOld, n);
            EXPECT_EQ(difference.nNew, n);
            ASSERT_EQ(difference.members.size(), 1u) << walk.Path(n) << " " << member.pStem;
            EXPECT_EQ(difference.members.front().oldText, before);
            EXPECT_EQ(difference.members.front().newText, ValueText(element, m));
            // Put back, so the next case starts from the example again.
            const NMDX40::VMdxElement& original = *oldIndex.At(n).pElement;
            // The original is the object with the same number in the untouched model. A value left
            // changed here would show up as a second difference in the next case.
            switch (member.kind) {
            case VMdxMemberKind::Text: member.pSetText(element, member.pGetText(original)); break;
            case VMdxMemberKind::UInt:
            // Enumerations are read and set through the UInt functions, as in Mutate.
            case VMdxMemberKind::Enum: member.pSetUInt(element, member.pGetUInt(original)); break;
            case VMdxMemberKind::Int: member.pSetInt(element, member.pGetInt(original)); break;
            case VMdxMemberKind::Double: member.pSetDouble(element, member.pGetDouble(original)); break;
            case VMdxMemberKind::Strings: {
                // The whole list is assigned from the original, which drops the added "extra"
                // again.
                auto& strings = *member.pMakeStrings(element);
                strings = *member.pGetStrings(original);
                break;
            }
            default: break;
            }
            ++nMutations;
        }
    }
    // Keeps the test from passing on nothing: were the walk empty or the members all skipped, not
    // one expectation in the loop would run.
    EXPECT_GT(nMutations, 500u);
    // Shows that every change was put back, the last one included, which no later round of the
    // loop would notice.
    EXPECT_EQ(Differences(*pOld, *pNew), "");
}

// Puts the same index on both sides. The text for equal models is empty, whereas the JSON is still
// a complete document with zero counts and an empty list, so a program reading it always finds the
// same keys here.
TEST(Compare, EqualModelsWriteNothingAndJsonSaysEqual)
{
    const auto pModel = Model(EcuData(Did("a", "")));
    const VModelIndex index(*pModel);
    const VComparison comparison = Compare(index, index, VCompareOptions());
    EXPECT_TRUE(comparison.Equal());
    std::ostringstream text, json;
    const std::string name = "same.xml";
    WriteComparisonText(text, VComparedFiles{name, name, index, index}, comparison);
    WriteComparisonJson(json, VComparedFiles{name, name, index, index}, comparison);
    EXPECT_EQ(text.str(), "");
    // Matches the JSON byte for byte, line breaks and indentation included, so a change in layout
    // alone fails the test.
    EXPECT_EQ(json.str(), "{\n  \"old\": \"same.xml\",\n  \"new\": \"same.xml\",\n  \"equal\": true,\n"
                          "  \"added\": 0, \"removed\": 0, \"changed\": 0, \"moved\": 0,\n  \"differences\": []\n}\n");
}

} // namespace
} // namespace NMdx40Tool
