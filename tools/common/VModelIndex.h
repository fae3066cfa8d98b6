#pragma once
// Every object of a model in one flat table, in document order, learnt from
// the schema descriptors alone: the listing and the comparison work on it
// instead of walking the model class by class.
#include "RoMDX40Model/MdxModel.h"
#include "RoMDX40Model/VMdxSchema.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace NTools {

constexpr std::uint32_t kNoObject = 0xFFFFFFFFu;

// One model object (collections are not objects: their members are the
// objects of the collection's owner).
struct VObject {
    const NMDX40::VMdxElement* pElement = nullptr;
    const wchar_t* pId = nullptr;       // its non-empty ID; null when it has none
    std::uint32_t nIdLength = 0;
    std::uint32_t nParent = kNoObject;  // the owner; kNoObject for the root
    std::uint32_t nEnd = 0;             // one past the last object of its subtree
    // 1-based place among the objects of its class in the same member of the
    // owner (its XPath position); 0 for a single child.
    std::uint32_t nPlace = 0;
    // 1-based place among the objects of its class without an ID in the same
    // member of the owner; 0 for an object with an ID.
    std::uint32_t nOrdinal = 0;
    std::uint16_t nSlot = 0;            // the member of the owner's class that holds it
    NMDX40::VMdxTagEnum tag{};

    std::wstring_view Id() const { return pId ? std::wstring_view(pId, nIdLength) : std::wstring_view(); }
    std::uint32_t ObjectsBelow(std::uint32_t nSelf) const { return nEnd - nSelf - 1; }
};

// What the schema says of one class, looked up once per class.
struct VClassFacts {
    int nIdMember = -1;  // the member that is the "ID" attribute; -1 when none
};

class VModelIndex {
public:
    // Walks `root` (and keeps pointers into it: the model must outlive the index).
    explicit VModelIndex(const NMDX40::VMdxElement& root);

    const std::vector<VObject>& Objects() const { return mObjects; }
    const VObject& At(std::uint32_t n) const { return mObjects[n]; }
    std::uint32_t Count() const { return static_cast<std::uint32_t>(mObjects.size()); }

    // The element names from the root to object n, joined by " › ", in the
    // converter's form: an object with an ID shows it (DID[ID=did_speed]), a
    // member of a list without one its place (SUB_FIELD[2]). UTF-8.
    std::string Path(std::uint32_t n) const;
    // The same path as its steps, for JSON: each element name with the ID or
    // the place that the text shows (wrappers are steps of their own).
    struct VPathStep {
        std::string element;
        std::string id;          // UTF-8; empty when the step shows none
        std::uint32_t nPlace = 0; // 1-based; 0 when the step shows none
    };
    std::vector<VPathStep> PathSteps(std::uint32_t n) const;
    // The element name of object n ("DID").
    const std::string& Kind(std::uint32_t n) const;

    static const VClassFacts& FactsOf(NMDX40::VMdxTagEnum tag);
    // The element that stands between an owner and its members of `slot`
    // (a collection's wrapper, or the collection's own element when it is a
    // choice alternative); null when the members stand directly in the owner.
    // For a wrapped collection also returns the collection in *ppCollection.
    static const char* ContainerName(const NMDX40::VMdxElement& owner, std::size_t nSlot,
                                     const NMDX40::VMdxElement** ppCollection = nullptr);

private:
    std::vector<VObject> mObjects;
};

} // namespace NTools
