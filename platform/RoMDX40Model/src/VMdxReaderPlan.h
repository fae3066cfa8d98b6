#pragma once
// The reader's lookups, derived once from the schema: for every class, what
// each child element and attribute name means inside its element.
#include "RoMDX40Model/VMdxSchema.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace NMDX40 {
namespace NReader {

inline constexpr std::size_t Index(VMdxTagEnum tag) { return static_cast<std::size_t>(tag); }

// One bit each in a frame's record of members met.
inline constexpr std::size_t kMaxMembers = 64;

// What a child element means inside its parent.
enum class VRole : unsigned char {
    Value,          // a value member: the element's text
    Child,          // an optional child object
    Choice,         // one alternative of a choice
    Wrapper,        // the wrapper of a collection
    DirectMember,   // a member of a collection that stands directly in the owner
    DirectText,     // a text of a text collection that stands directly in the owner
    StringsWrapper, // the wrapper of a string list
    StringsEntry,   // an entry of a string list that stands directly in the owner
    Member,         // inside a collection's element: one member object
    TextEntry,      // inside a text collection's element: one text
};

struct VRule {
    VRole role;
    unsigned short nMember;
    // The class of the object to create (Child, Choice, DirectMember, Member)
    // or of the collection (Wrapper, DirectText).
    const VMdxClassInfo* pClass;
};

struct VNamedRule {
    const char* pName;
    VRule rule;
};

struct VNamedAttribute {
    const char* pName;
    unsigned short nMember;
};

// Names in member order. Children mostly come in that order too, so a search
// that starts where the last one ended finds them at the first or second probe.
template <class T>
const T* FindNamed(const std::vector<T>& list, std::string_view name, std::size_t& nProbe)
{
    const std::size_t nCount = list.size();
    std::size_t i = nProbe < nCount ? nProbe : 0;
    for (std::size_t k = 0; k < nCount; ++k) {
        const T& entry = list[i];
        const char* pA = entry.pName;
        std::size_t n = 0;
        while (n < name.size() && pA[n] == name[n]) ++n;
        if (n == name.size() && pA[n] == 0) {
            nProbe = i;
            return &entry;
        }
        if (++i == nCount) i = 0;
    }
    return nullptr;
}

struct VClassPlan {
    std::vector<VNamedRule> elements;
    std::vector<VNamedAttribute> attributes;
    int nText = -1;
    std::vector<std::string> choiceLists; // per member: the alternatives' names of a choice
};

inline bool IsNamespaceDeclaration(std::string_view name)
{
    return name == "xmlns" || name.substr(0, 6) == "xmlns:";
}

// What an "unknown element" message adds about the names allowed where
// `name` stands: the closest one when it is near enough to be a slip, else
// all of them. pPlan gives the names of a class's element, pOnly a single
// name; neither means that no element may stand there.
std::string AllowedElementsHint(std::string_view name, const VClassPlan* pPlan, const char* pOnly);

// What a text that is none of an enumeration's says, in the file's words:
// "DID_TYPE: 'MEASURE' is not one of IDENTIFICATION, ..., IO_CONTROL (did
// you mean 'MEASUREMENT'?)", the suggestion by the rule of
// AllowedElementsHint. `member` names the attribute or element (its owner's
// when the value is the owner's own text).
std::string EnumTextError(std::string_view text, const VMdxMemberInfo& member, const VMdxElement& owner);

class VReadPlan {
public:
    static const VReadPlan& Instance();

    const VClassPlan& Of(const VMdxClassInfo& info) const { return mPlans[Index(info.tag)]; }
    const std::vector<std::string>& Clashes() const { return mClashes; }

private:
    VReadPlan();
    void AddElement(const VMdxClassInfo& owner, VClassPlan& plan, const char* pName, VRule rule);
    void AddAttribute(const VMdxClassInfo& owner, VClassPlan& plan, const char* pName, unsigned short nMember);

    std::vector<VClassPlan> mPlans;
    std::vector<std::string> mClashes;
};

} // namespace NReader
} // namespace NMDX40
