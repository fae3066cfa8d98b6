#pragma once
// What the def tables say about every model class, as data: XML names, member
// kinds and typed access to each member. The MDX 4.0 reader and XML writer are
// driven by it, so a new table line is known to both without further code.
// The identifier and instance parts (VReferenceable, VInstance) are written by
// hand in the model; their members come from a small hand table here.
#include "RoMDX40Model/MdxModel.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace NMDX40 {

// Where a value member stands in XML.
enum class VMdxForm : unsigned char {
    Attribute, // ATTR: an attribute of the owner's element
    Element,   // ELEM: a child element holding the value as its text
    Text,      // TEXT: the owner element's own text
};

enum class VMdxMemberKind : unsigned char {
    Text,       // a wide text
    UInt,       // unsigned int
    Int,        // int
    Double,     // double (also each bound of a range)
    Enum,       // a model enumeration, read and written by its texts
    Child,      // an optional child object of one class
    Choice,     // an optional child object of any class that implements an interface
    Collection, // a model collection (wrapped or with its members standing directly)
    Strings,    // a VContainerYAWString list of texts
};

enum class VMdxClassShape : unsigned char {
    Object,         // MDX_CLASS
    Collection,     // MDX_COLLECTION, MDX_COLLECTION_ALT: members are objects
    TextCollection, // MDX_TEXT_COLLECTION: members are texts
};

struct VMdxClassInfo;

// One member of a class, with the functions that reach it in an object of
// that class. Only the functions of the member's kind are set.
struct ROMDX40MODEL_API VMdxMemberInfo {
    VMdxMemberKind kind = VMdxMemberKind::Text;
    VMdxForm form = VMdxForm::Element;
    bool optional = false;
    const char* pStem = "";      // the table's member name ("DepRef")
    const char* pXmlName = "";   // attribute or element name; a collection's or list's wrapper ("" none)
    const char* pEntryName = ""; // Strings: the element of one entry
    const VEnumInfo* pEnum = nullptr;
    // The other bound of a range (RANGE_LOW / RANGE_HIGH), else -1.
    int nPartner = -1;
    // Child: the class of the child; Collection: the collection's class.
    VMdxTagEnum partTag{};
    const VMdxClassInfo* pPart = nullptr;

    // Null when the member has no Has accessor (always present).
    bool (*pHas)(const VMdxElement&) = nullptr;

    const wchar_t* (*pGetText)(const VMdxElement&) = nullptr;
    void (*pSetText)(VMdxElement&, std::wstring) = nullptr;
    // The same with a text already in the model's memory, taken without a copy.
    void (*pTakeText)(VMdxElement&, VText&&) = nullptr;
    unsigned int (*pGetUInt)(const VMdxElement&) = nullptr; // UInt and Enum
    void (*pSetUInt)(VMdxElement&, unsigned int) = nullptr;
    int (*pGetInt)(const VMdxElement&) = nullptr;
    void (*pSetInt)(VMdxElement&, int) = nullptr;
    double (*pGetDouble)(const VMdxElement&) = nullptr;
    void (*pSetDouble)(VMdxElement&, double) = nullptr;

    // Child, Choice, Collection: the present part (call only when present).
    const VMdxElement* (*pGetPart)(const VMdxElement&) = nullptr;
    // Child and Collection: creates the part (marking it present) and returns it.
    // Choice: replaces the choice with a new object of class `alternative`;
    // null when that class is not an alternative of the choice.
    VMdxElement* (*pMakePart)(VMdxElement& owner, VMdxTagEnum alternative) = nullptr;
    // Choice: whether a class is one of its alternatives.
    bool (*pAccepts)(VMdxTagEnum) = nullptr;

    const NOrvaneSharedUtil::VContainerYAWString* (*pGetStrings)(const VMdxElement&) = nullptr;
    NOrvaneSharedUtil::VContainerYAWString* (*pMakeStrings)(VMdxElement&) = nullptr;

    bool IsPresent(const VMdxElement& owner) const { return !pHas || pHas(owner); }
};

// One class of the model: an object class or a collection class.
struct ROMDX40MODEL_API VMdxClassInfo {
    VMdxTagEnum tag{};
    const char* pClassName = ""; // "VSubField"
    VMdxClassShape shape = VMdxClassShape::Object;
    // The class's own element: its tag text for object classes, the table's
    // name for a collection that is a choice alternative, "" for a collection
    // that has no element of its own (it stands behind a wrapper or directly).
    std::string xmlName;
    // Members in table order, the hand-written identifier and instance parts first.
    std::vector<VMdxMemberInfo> members;
    // The member (a collection whose members stand directly, MDX_COLL_VIRTUAL)
    // that holds the comment and processing instructions of this class's
    // element; -1 when the object holds its own.
    int nMarkupMember = -1;

    std::unique_ptr<VMdxElement> (*pCreate)() = nullptr;

    // Collections.
    bool (*pAccepts)(VMdxTagEnum member) = nullptr;        // which classes may be members
    VMdxElement* (*pAdd)(VMdxElement& collection, VMdxTagEnum member) = nullptr;
    std::size_t (*pCount)(const VMdxElement& collection) = nullptr;
    const VMdxElement* (*pAt)(const VMdxElement& collection, std::size_t nIndex) = nullptr;
    // Text collections.
    const char* pEntryName = "";
    void (*pAddText)(VMdxElement& collection, std::wstring text) = nullptr;
    const wchar_t* (*pTextAt)(const VMdxElement& collection, std::size_t nIndex) = nullptr;

    bool IsCollection() const { return shape != VMdxClassShape::Object; }
    // What holds the comment and processing instructions of an object's element.
    const VMdxElement& MarkupOwner(const VMdxElement& object) const
    {
        return nMarkupMember < 0 ? object : *members[static_cast<std::size_t>(nMarkupMember)].pGetPart(object);
    }
    VMdxElement& MakeMarkupOwner(VMdxElement& object) const
    {
        if (nMarkupMember < 0) return object;
        const VMdxMemberInfo& member = members[static_cast<std::size_t>(nMarkupMember)];
        return *member.pMakePart(object, member.partTag);
    }
};

// The classes of the def tables, indexed by tag.
class ROMDX40MODEL_API VMdxSchema {
public:
    static const VMdxSchema& Instance();

    const std::vector<VMdxClassInfo>& Classes() const { return mClasses; }
    const VMdxClassInfo& Of(VMdxTagEnum tag) const { return mClasses[static_cast<std::size_t>(tag)]; }
    // The class whose own element has this name; null when none.
    const VMdxClassInfo* FindByXmlName(std::string_view name) const;

private:
    VMdxSchema();
    VMdxSchema(const VMdxSchema&) = delete;
    VMdxSchema& operator=(const VMdxSchema&) = delete;

    std::vector<VMdxClassInfo> mClasses;
    std::vector<const VMdxClassInfo*> mByXmlName; // sorted by xmlName
};

} // namespace NMDX40
