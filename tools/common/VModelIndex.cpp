/*
 * Flattens a model into a table of objects in document order, led by the schema's member
 * descriptors instead of code for each class. The constructor walks the tree with its own stack,
 * enters each object with its owner's index, member slot and place, then works out where each
 * subtree ends. Paths go the other way: they follow the owner indexes up to the root, then write
 * the steps downwards, asking for the wrapper element between owner and object. The table holds
 * pointers to elements and ID texts, not copies.
 */
#include "VModelIndex.h"

#include "TextUtf8.h"

#include <cstring>
#include <cwchar>

namespace NTools {

namespace {

using NMDX40::VMdxClassInfo;
using NMDX40::VMdxClassShape;
using NMDX40::VMdxElement;
using NMDX40::VMdxMemberInfo;
using NMDX40::VMdxMemberKind;
using NMDX40::VMdxSchema;

const char kPathSeparator[] = " \xE2\x80\xBA ";  // " › ", as in the converter's findings

// An object waiting to be entered in the table.
struct VPending {
    const VMdxElement* pElement;
    const wchar_t* pId;
    std::uint32_t nIdLength;
    // The owner's index in the table, known by now because an owner is entered before its children
    // are gathered.
    std::uint32_t nParent;
    std::uint32_t nPlace;
    std::uint32_t nOrdinal;
    std::uint16_t nSlot;
};

// Counts places per class within one member of one owner; a member holds
// objects of few classes (one, or the alternatives of a choice).
class VPlaceCounter {
public:
    void Reset() { mCounts.clear(); }
    // The next place of `tag`, and its next ordinal when it has no ID.
    void Next(NMDX40::VMdxTagEnum tag, bool hasId, std::uint32_t& nPlace, std::uint32_t& nOrdinal)
    {
        for (VCount& count : mCounts) {
            if (count.tag != tag) continue;
            // Three objects of one class, of which only the first has an ID, get places 1, 2, 3
            // and ordinals 0, 1, 2.
            nPlace = ++count.nPlaces;
            nOrdinal = hasId ? 0 : ++count.nWithoutId;
            return;
        }
        mCounts.push_back(VCount{tag, 1, hasId ? 0u : 1u});
        nPlace = 1;
        nOrdinal = hasId ? 0 : 1;
    }

private:
    struct VCount {
        NMDX40::VMdxTagEnum tag;
        std::uint32_t nPlaces;
        std::uint32_t nWithoutId;
    };
    std::vector<VCount> mCounts;
};

// Finds the ID through the class's ID member and returns a pointer to its text without copying it.
// The early returns leave nLength untouched, so callers start it at 0.
const wchar_t* IdOf(const VMdxElement& element, std::uint32_t& nLength)
{
    const int nMember = VModelIndex::FactsOf(element.GetMdxTag()).nIdMember;
    if (nMember < 0) return nullptr;
    const VMdxMemberInfo& member = VMdxSchema::Instance().Of(element.GetMdxTag()).members[static_cast<std::size_t>(nMember)];
    if (!member.IsPresent(element)) return nullptr;
    const wchar_t* pId = member.pGetText(element);
    nLength = static_cast<std::uint32_t>(std::wcslen(pId));
    // An empty ID (a mandatory one left out) identifies nothing.
    return nLength ? pId : nullptr;
}

} // namespace

const VClassFacts& VModelIndex::FactsOf(NMDX40::VMdxTagEnum tag)
{
    // Built on the first call and kept for the whole run; C++ runs the initialiser of a local
    // static once, even when threads race to it.
    static const std::vector<VClassFacts> facts = [] {
        const VMdxSchema& schema = VMdxSchema::Instance();
        std::vector<VClassFacts> all(schema.Classes().size());
        for (std::size_t c = 0; c < all.size(); ++c) {
            const VMdxClassInfo& info = schema.Classes()[c];
            for (std::size_t m = 0; m < info.members.size(); ++m) {
                const VMdxMemberInfo& member = info.members[m];
                // The name alone is not enough: a member called "ID" that is an element, or is not
                // text, does not identify the object.
                if (member.kind == VMdxMemberKind::Text && member.form == NMDX40::VMdxForm::Attribute &&
                    std::strcmp(member.pXmlName, "ID") == 0)
                    all[c].nIdMember = static_cast<int>(m);
            }
        }
        return all;
    }();
    // The tag's value is the index, which relies on Classes() listing the classes in the order of
    // their tags.
    return facts[static_cast<std::size_t>(tag)];
}

const char* VModelIndex::ContainerName(const VMdxElement& owner, std::size_t nSlot, const VMdxElement** ppCollection)
{
    const VMdxMemberInfo& member = VMdxSchema::Instance().Of(owner.GetMdxTag()).members[nSlot];
    if (member.kind == VMdxMemberKind::Collection) {
        // An empty XML name marks a collection without a wrapper. Like the other null returns,
        // this one leaves *ppCollection as it was.
        if (!*member.pXmlName) return nullptr;
        if (ppCollection) *ppCollection = member.pGetPart(owner);
        return member.pXmlName;
    }
    // Which element a choice writes depends on the alternative it holds, so it must be present
    // before its part is asked for.
    if (member.kind == VMdxMemberKind::Choice && member.IsPresent(owner)) {
        const VMdxElement* pPart = member.pGetPart(owner);
        const VMdxClassInfo& part = VMdxSchema::Instance().Of(pPart->GetMdxTag());
        // An alternative that is a single object gets a path step of its own; naming it here too
        // would show it twice.
        if (!part.IsCollection()) return nullptr;
        if (ppCollection) *ppCollection = pPart;
        return part.xmlName.c_str();
    }
    return nullptr;
}

VModelIndex::VModelIndex(const VMdxElement& root)
{
    const VMdxSchema& schema = VMdxSchema::Instance();
    std::vector<VPending> pending{VPending{&root, nullptr, 0, kNoObject, 0, 0, 0}};
    pending.back().pId = IdOf(root, pending.back().nIdLength);
    std::vector<VPending> children;
    VPlaceCounter places;
    // Iterative and depth first with children in order, so the table is in
    // document order; models may nest deeply.
    while (!pending.empty()) {
        // A copy, not a reference: pop_back ends the life of the stack's own entry.
        const VPending item = pending.back();
        pending.pop_back();
        // The size before the push is this object's index, which its children take as their owner.
        const std::uint32_t nSelf = static_cast<std::uint32_t>(mObjects.size());
        VObject object;
        object.pElement = item.pElement;
        object.pId = item.pId;
        object.nIdLength = item.nIdLength;
        object.nParent = item.nParent;
        object.nPlace = item.nPlace;
        object.nOrdinal = item.nOrdinal;
        object.nSlot = item.nSlot;
        object.tag = item.pElement->GetMdxTag();
        mObjects.push_back(object);

        const VMdxElement& element = *item.pElement;
        const VMdxClassInfo& info = schema.Of(object.tag);
        children.clear();
        for (std::size_t m = 0; m < info.members.size(); ++m) {
            const VMdxMemberInfo& member = info.members[m];
            if (member.kind != VMdxMemberKind::Child && member.kind != VMdxMemberKind::Choice &&
                member.kind != VMdxMemberKind::Collection)
                continue;
            if (!member.IsPresent(element)) continue;
            const VMdxElement& part = *member.pGetPart(element);
            const VMdxClassInfo& partInfo = schema.Of(part.GetMdxTag());
            const std::uint16_t nSlot = static_cast<std::uint16_t>(m);
            if (!partInfo.IsCollection()) {
                VPending child{&part, nullptr, 0, nSelf, 0, 0, nSlot};
                child.pId = IdOf(part, child.nIdLength);
                // A single child keeps place 0, yet without an ID it counts as the first of its
                // kind.
                child.nOrdinal = child.pId ? 0 : 1;
                children.push_back(child);
                continue;
            }
            if (partInfo.shape != VMdxClassShape::Collection) continue;  // texts are values, not objects
            // Places start again for each member, so objects of one class in two members of the
            // same owner are numbered apart.
            places.Reset();
            const std::size_t nCount = partInfo.pCount(part);
            for (std::size_t i = 0; i < nCount; ++i) {
                const VMdxElement* pMember = partInfo.pAt(part, i);
                VPending child{pMember, nullptr, 0, nSelf, 0, 0, nSlot};
                child.pId = IdOf(*pMember, child.nIdLength);
                places.Next(pMember->GetMdxTag(), child.pId != nullptr, child.nPlace, child.nOrdinal);
                children.push_back(child);
            }
        }
        // The stack is taken from the back, so the children go on in reverse: a, b, c are pushed
        // as c, b, a. Then a comes off first, and its whole subtree is entered before b.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    // Subtree ends: children come after their owner, so one backward pass
    // finishes every child before its owner is read.
    for (std::uint32_t n = Count(); n-- > 0;) {
        VObject& object = mObjects[n];
        // An end already set by a child is kept; a leaf ends right after itself. With root 0, its
        // children 1 and 3, and 2 below 1: object 3 gets 4 and hands it to 0, then 2 gets 3 and
        // hands it to 1.
        if (object.nEnd < n + 1) object.nEnd = n + 1;
        if (object.nParent != kNoObject && mObjects[object.nParent].nEnd < object.nEnd)
            mObjects[object.nParent].nEnd = object.nEnd;
    }
}

const std::string& VModelIndex::Kind(std::uint32_t n) const
{
    return VMdxSchema::Instance().Of(mObjects[n].tag).xmlName;
}

std::vector<VModelIndex::VPathStep> VModelIndex::PathSteps(std::uint32_t n) const
{
    std::vector<std::uint32_t> chain;
    // Gathers the indexes from the object up to the root; the loop below reads them backwards to
    // start at the root.
    for (std::uint32_t k = n; k != kNoObject; k = mObjects[k].nParent) chain.push_back(k);
    std::vector<VPathStep> steps;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const VObject& object = mObjects[*it];
        // The root has no owner, so there is no wrapper to look for.
        if (object.nParent != kNoObject) {
            if (const char* pContainer = ContainerName(*mObjects[object.nParent].pElement, object.nSlot))
                steps.push_back({pContainer, std::string(), 0});
        }
        // The ID wins over the place. A single child without an ID has place 0, so its step shows
        // the name alone.
        VPathStep step{Kind(*it), std::string(), 0};
        if (object.pId)
            step.id = Utf8FromWide(object.Id());
        else
            step.nPlace = object.nPlace;
        steps.push_back(std::move(step));
    }
    return steps;
}

std::string VModelIndex::Path(std::uint32_t n) const
{
    std::string path;
    for (const VPathStep& step : PathSteps(n)) {
        if (!path.empty()) path += kPathSeparator;
        // Wrapper steps carry neither ID nor place, so their names stand bare in the text.
        path += step.element;
        if (!step.id.empty())
            path += "[ID=" + step.id + ']';
        else if (step.nPlace > 0)
            path += '[' + std::to_string(step.nPlace) + ']';
    }
    return path;
}

} // namespace NTools
