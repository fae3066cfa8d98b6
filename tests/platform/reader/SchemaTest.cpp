// The schema read from the def tables: unambiguous names, and each member's
// access reaching the member it names.
#include "ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

using namespace NMDX40;

namespace {

// Walks every class the schema lists and drives objects through the schema's own function
// pointers, never through the typed accessors. The first test asks the reader for clashing names,
// the second checks each class's factory, tag and lookup by XML name, and the third sets one
// member at a time and compares text dumps to see what else moved. Classes and members come from
// VMdxSchema::Instance(), so a new entry is covered without an edit here, while a new member kind
// needs its own case in the switch.
TEST(Schema, TablesGiveEveryNameOneMeaning)
{
    EXPECT_EQ(std::vector<std::string>{}, VMdxReader::TableClashes());
}

TEST(Schema, EveryClassCreatesItsOwnObject)
{
    std::set<std::string> elementNames;
    for (const VMdxClassInfo& info : VMdxSchema::Instance().Classes()) {
        // Must stop the test here, because the next line calls through the pointer.
        ASSERT_TRUE(info.pCreate) << info.pClassName;
        const std::unique_ptr<VMdxElement> pObject = info.pCreate();
        EXPECT_EQ(info.tag, pObject->GetMdxTag()) << info.pClassName;
        // Classes without an element of their own share the empty name, so the second of them
        // would fail the uniqueness check below.
        if (info.xmlName.empty()) continue;
        EXPECT_TRUE(elementNames.insert(info.xmlName).second) << info.xmlName;
        // Compares addresses: the lookup has to return this very table entry, not one that merely
        // looks like it.
        EXPECT_EQ(&info, VMdxSchema::Instance().FindByXmlName(info.xmlName)) << info.xmlName;
    }
    // A collection whose members stand directly has no XML name, so the lookup must answer null
    // and not fall back to something similar.
    EXPECT_EQ(nullptr, VMdxSchema::Instance().FindByXmlName("DID_COLLECTION"));
    const VMdxClassInfo& members = VMdxSchema::Instance().Of(VMdxTagEnum::VEnumMemberCollection);
    EXPECT_EQ("ENUMERATED_PARAMETERS", members.xmlName);
    EXPECT_TRUE(members.pAccepts(VMdxTagEnum::VEnumMember));
    EXPECT_FALSE(members.pAccepts(VMdxTagEnum::VField));
}

// Setting each member through the schema and reading it back through the
// schema must not disturb any other member: a miswired line would.
TEST(Schema, EachMemberReachesItsOwnValue)
{
    for (const VMdxClassInfo& info : VMdxSchema::Instance().Classes()) {
        if (info.IsCollection()) continue;
        const std::unique_ptr<VMdxElement> pObject = info.pCreate();
        // The dump of an untouched object is the reference for every member of the class.
        const std::string before = NReaderTest::Dump(*pObject);
        for (std::size_t i = 0; i < info.members.size(); ++i) {
            const VMdxMemberInfo& member = info.members[i];
            // A new object for each member, so a difference from the reference can come from this
            // member alone.
            const std::unique_ptr<VMdxElement> pOne = info.pCreate();
            switch (member.kind) {
            case VMdxMemberKind::Text: member.pSetText(*pOne, L"set"); EXPECT_STREQ(L"set", member.pGetText(*pOne)); break;
            case VMdxMemberKind::UInt: member.pSetUInt(*pOne, 42); EXPECT_EQ(42u, member.pGetUInt(*pOne)); break;
            // Enumerations go through the unsigned accessors, as there is no separate pair for
            // them.
            case VMdxMemberKind::Enum: member.pSetUInt(*pOne, 1); EXPECT_EQ(1u, member.pGetUInt(*pOne)); break;
            case VMdxMemberKind::Int: member.pSetInt(*pOne, -42); EXPECT_EQ(-42, member.pGetInt(*pOne)); break;
            case VMdxMemberKind::Double: member.pSetDouble(*pOne, 0.5); EXPECT_EQ(0.5, member.pGetDouble(*pOne)); break;
            case VMdxMemberKind::Child: EXPECT_EQ(member.partTag, member.pMakePart(*pOne, member.partTag)->GetMdxTag()); break;
            case VMdxMemberKind::Collection: EXPECT_EQ(member.partTag, member.pMakePart(*pOne, member.partTag)->GetMdxTag()); break;
            // A choice is offered every class of the schema in turn. A tag it refuses must give
            // null, and an accepted one must become the current part, replacing the alternative
            // made just before it on the same object.
            case VMdxMemberKind::Choice: {
                std::size_t nAlternatives = 0;
                for (const VMdxClassInfo& alternative : VMdxSchema::Instance().Classes()) {
                    if (!member.pAccepts(alternative.tag)) {
                        EXPECT_EQ(nullptr, member.pMakePart(*pOne, alternative.tag));
                        continue;
                    }
                    ++nAlternatives;
                    EXPECT_EQ(alternative.tag, member.pMakePart(*pOne, alternative.tag)->GetMdxTag());
                    EXPECT_EQ(alternative.tag, member.pGetPart(*pOne)->GetMdxTag());
                }
                // With fewer than two accepted classes the member would be no choice but a plain
                // child.
                EXPECT_GE(nAlternatives, 2u) << info.pClassName << "::" << member.pStem;
                break;
            }
            case VMdxMemberKind::Strings: member.pMakeStrings(*pOne)->Add(L"set"); EXPECT_EQ(1u, member.pGetStrings(*pOne)->GetCount()); break;
            }
            EXPECT_TRUE(member.IsPresent(*pOne)) << info.pClassName << "::" << member.pStem;
            // Only this member's lines of the dump may change.
            const std::string after = NReaderTest::Dump(*pOne);
            std::istringstream a(before), b(after);
            std::string lineA, lineB;
            // The stem is matched with a slash before it and a space or slash after it, so a
            // member called Name does not claim the lines of one called NameList.
            const std::string own = std::string("/") + member.pStem;
            while (std::getline(a, lineA) && std::getline(b, lineB)) {
                if (lineA == lineB) continue;
                const bool ownLine = lineA.find(own + " ") != std::string::npos || lineA.find(own + "/") != std::string::npos;
                // A negative nPartner means the member has none; otherwise it is an index into the
                // same members list, and that member's line may change along with this one.
                const bool partner = member.nPartner >= 0 && lineA.find(std::string("/") + info.members[member.nPartner].pStem + " ") != std::string::npos;
                EXPECT_TRUE(ownLine || partner) << info.pClassName << "::" << member.pStem << " changed " << lineA;
                // Only the first differing line is judged, since later lines may have shifted
                // against each other.
                break;
            }
        }
    }
}

} // namespace
