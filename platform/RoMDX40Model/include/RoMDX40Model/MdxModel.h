#pragma once
// The MDX 4.0 model classes. Their shape is declared once, in defs/Model.def;
// this header reads that table several times with different meanings of its
// macros: forward declarations, the tag enumeration, the collection classes
// and the element classes. The model library's source and the reader read the
// same table for constructors, tag texts and the XML form.
//
// What a table line gives a class (Stem is the member's name):
//   MDX_TEXT(Stem, form, "XML")        GetStem(), SetStem()
//   MDX_TEXT_OPT(Stem, form, "XML")    HasStem(), GetStem(), SetStem(), ClearStem()
//   MDX_UINT / MDX_UINT_OPT / MDX_INT / MDX_DOUBLE   likewise, for numbers
//   MDX_RANGE_OPT(Stem, Low, "XML", High, "XML")     HasStem(), GetLow(), GetHigh(), SetStem(low, high)
//   MDX_ENUM(Stem, Type, form, "XML") / MDX_ENUM_OPT likewise, for an enumeration
//   MDX_BASE_TEXT() / MDX_BASE_ENUM(Type)   GetBaseMember(), SetBaseMember(): the element's text
//   MDX_CHILD_OPT(Stem, Accessor, Type)     HasStem(), Accessor(), MakeStem(), ClearStem()
//   MDX_CHOICE_OPT(Stem, Accessor, Iface)   HasStem(), Accessor(), MakeStem<Alternative>()
//   MDX_COLL(Stem, Accessor, Coll, "WRAPPER")      Accessor(), MakeStem()
//   MDX_COLL_OPT(Stem, Accessor, Coll, "WRAPPER")  HasStem(), Accessor(), MakeStem()
//   MDX_COLL_VIRTUAL(Stem, Accessor, Coll, "WRAPPER")  a required collection behind a virtual accessor;
//                               with "" its members stand in the owner's element, and the
//                               comment and processing instructions there are the collection's
//   MDX_STRINGS(Stem, Accessor, "WRAPPER", "ENTRY") / MDX_STRINGS_OPT   a VContainerYAWString
//   MDX_COLLECTION(Coll, Member)   a collection class
//   MDX_COLLECTION_ALT(Coll, Member, Iface, Test, "XML")   a collection that is itself a choice
//                               alternative; "XML" is its own element in XML
//   MDX_TEXT_COLLECTION(Coll, "ENTRY")   a collection of texts, each an element "ENTRY" in XML
//   MDX_IMPLEMENTS(Test)        the class answers true to that choice test
//   MDX_NESTED_ENUM(Alias, Type)  Class::Alias names the enumeration Type
// form is ATTR (an attribute in XML), ELEM (a child element) or TEXT (the
// element's text); "WRAPPER" is the fixed element around a collection in XML,
// "" when its members stand directly. The XML form is described in
// docs/mdx40-format.md; VMdxSchema.h holds what the reader and the XML writer
// learn from these lines.
#include "RoMDX40Model/VMdxElement.h"
#include "RoMDX40Model/VMdxEnums.h"

#include "OrvaneSharedUtil/VContainerYAWString.h"

#include <memory>
#include <string>

namespace NMDX40 {

// --- forward declarations
#define MDX_COLLECTION(Name, Member) class Name;
#define MDX_COLLECTION_ALT(Name, Member, Iface, Test, Xml) class Name;
#define MDX_TEXT_COLLECTION(Name, Entry) class Name;
#define MDX_CLASS(Name, Kind) class Name;
#include "RoMDX40Model/MdxModelNoMembers.h"
#include "RoMDX40Model/defs/Model.def"
#include "RoMDX40Model/MdxModelUndef.h"

// --- the tag of every model class and collection

#define MDX_COLLECTION(Name, Member) Name,
#define MDX_COLLECTION_ALT(Name, Member, Iface, Test, Xml) Name,
#define MDX_TEXT_COLLECTION(Name, Entry) Name,
#define MDX_CLASS(Name, Kind) Name,
#include "RoMDX40Model/MdxModelNoMembers.h"
enum class VMdxTagEnum : unsigned int {
#include "RoMDX40Model/defs/Model.def"
    TagCount
};
#include "RoMDX40Model/MdxModelUndef.h"

class ROMDX40MODEL_API VMdxTagEnumMapper {
public:
    // The element name of a tag: the class name without its V, in upper case,
    // words joined by "_" (VSubField gives SUB_FIELD). Never null.
    static const wchar_t* EnumToChar(VMdxTagEnum tag);
    // The tag of an element name; false when no class has it.
    static bool CharToEnum(const wchar_t* pName, VMdxTagEnum& tag);
};

// --- collection classes (members are held by pointer, so they may be incomplete here)
#define MDX_COLLECTION(Name, Member)                                                  \
    class ROMDX40MODEL_API Name : public VMdxCollection<Member> {                     \
    public:                                                                           \
        Name();                                                                       \
        ~Name() override;                                                             \
    };
#define MDX_COLLECTION_ALT(Name, Member, Iface, Test, Xml)                                 \
    class ROMDX40MODEL_API Name : public VMdxCollection<Member>, public virtual Iface { \
    public:                                                                           \
        Name();                                                                       \
        ~Name() override;                                                             \
        bool Test() const override { return true; }                                   \
    };
#define MDX_TEXT_COLLECTION(Name, Entry)                                              \
    class ROMDX40MODEL_API Name : public VMdxCollection<std::wstring> {               \
    public:                                                                           \
        Name();                                                                       \
        ~Name() override;                                                             \
    };
#define MDX_CLASS(Name, Kind)
#include "RoMDX40Model/MdxModelNoMembers.h"
#include "RoMDX40Model/defs/Model.def"
#include "RoMDX40Model/MdxModelUndef.h"

// --- element classes
#define MDX_BASES_Element public ::NMDX40::VMdxElement
#define MDX_BASES_Referenceable public ::NMDX40::VMdxElement, public ::NMDX40::VReferenceable
#define MDX_BASES_Instance public ::NMDX40::VMdxElement, public ::NMDX40::VInstance, public ::NMDX40::VReferenceable
#define MDX_BASES_DateChoice public ::NMDX40::VMdxElement, public virtual ::NMDX40::IDateDateWeekChoice
#define MDX_BASES_DepChoice public ::NMDX40::VMdxElement, public virtual ::NMDX40::IDepValueDepRangeChoice
#define MDX_BASES_TableFieldChoice public ::NMDX40::VMdxElement, public virtual ::NMDX40::ITableFieldChoice
#define MDX_BASES_ParameterTypeChoice public ::NMDX40::VMdxElement, public virtual ::NMDX40::IParameterTypeChoice

#define MDX_COLLECTION(Name, Member)
#define MDX_COLLECTION_ALT(Name, Member, Iface, Test, Xml)
#define MDX_TEXT_COLLECTION(Name, Entry)
#define MDX_CLASS(Name, Kind)                                                         \
    class ROMDX40MODEL_API Name : MDX_BASES_##Kind {                                  \
    public:                                                                           \
        Name();                                                                       \
        ~Name() override;
#define MDX_END(Name) };
#define MDX_IMPLEMENTS(Test) bool Test() const override { return true; }
#define MDX_NESTED_ENUM(Alias, Type) using Alias = ::NMDX40::Type;

#define MDX_MODEL_VALUE(Stem, Type, Param, Init)                                       \
public:                                                                               \
    Type Get##Stem() const noexcept { return m##Stem; }                               \
    void Set##Stem(Param value) { m##Stem = value; }                                  \
private:                                                                              \
    Type m##Stem Init;                                                                \
public:
#define MDX_MODEL_OPT_VALUE(Stem, Type, Param, Init)                                   \
public:                                                                               \
    bool Has##Stem() const noexcept { return mHas##Stem; }                            \
    Type Get##Stem() const noexcept { return m##Stem; }                               \
    void Set##Stem(Param value) { m##Stem = value; mHas##Stem = true; }               \
    void Clear##Stem() { m##Stem = decltype(m##Stem){}; mHas##Stem = false; }                   \
private:                                                                              \
    bool mHas##Stem = false;                                                          \
    Type m##Stem Init;                                                                \
public:

#define MDX_TEXT(Stem, Form, Xml)                                                     \
public:                                                                               \
    const wchar_t* Get##Stem() const noexcept { return m##Stem.c_str(); }             \
    void Set##Stem(std::wstring value) { m##Stem.Assign(value); }                     \
    void Set##Stem(::NMDX40::VText&& value) { m##Stem = std::move(value); }           \
private:                                                                              \
    ::NMDX40::VText m##Stem;                                                          \
public:
#define MDX_TEXT_OPT(Stem, Form, Xml)                                                 \
public:                                                                               \
    bool Has##Stem() const noexcept { return mHas##Stem; }                            \
    const wchar_t* Get##Stem() const noexcept { return m##Stem.c_str(); }             \
    void Set##Stem(std::wstring value) { m##Stem.Assign(value); mHas##Stem = true; }  \
    void Set##Stem(::NMDX40::VText&& value) { m##Stem = std::move(value); mHas##Stem = true; } \
    void Clear##Stem() { m##Stem.Clear(); mHas##Stem = false; }                       \
private:                                                                              \
    bool mHas##Stem = false;                                                          \
    ::NMDX40::VText m##Stem;                                                          \
public:
#define MDX_UINT(Stem, Form, Xml) MDX_MODEL_VALUE(Stem, unsigned int, unsigned int, = 0)
#define MDX_UINT_OPT(Stem, Form, Xml) MDX_MODEL_OPT_VALUE(Stem, unsigned int, unsigned int, {0})
#define MDX_INT(Stem, Form, Xml) MDX_MODEL_VALUE(Stem, int, int, = 0)
#define MDX_DOUBLE(Stem, Form, Xml) MDX_MODEL_VALUE(Stem, double, double, = 0.0)
#define MDX_RANGE_OPT(Stem, Low, XmlLow, High, XmlHigh)                               \
public:                                                                               \
    bool Has##Stem() const noexcept { return mHas##Stem; }                            \
    double Get##Low() const noexcept { return m##Low; }                               \
    double Get##High() const noexcept { return m##High; }                             \
    void Set##Stem(double low, double high) { m##Low = low; m##High = high; mHas##Stem = true; } \
    void Set##Low(double value) { m##Low = value; mHas##Stem = true; }                \
    void Set##High(double value) { m##High = value; mHas##Stem = true; }              \
    void Clear##Stem() { m##Low = m##High = 0.0; mHas##Stem = false; }                \
private:                                                                              \
    bool mHas##Stem = false;                                                          \
    double m##Low = 0.0;                                                              \
    double m##High = 0.0;                                                             \
public:
#define MDX_ENUM(Stem, Type, Form, Xml) MDX_MODEL_VALUE(Stem, ::NMDX40::Type, ::NMDX40::Type, {})
#define MDX_ENUM_OPT(Stem, Type, Form, Xml) MDX_MODEL_OPT_VALUE(Stem, ::NMDX40::Type, ::NMDX40::Type, {})
#define MDX_BASE_TEXT() MDX_TEXT(BaseMember, TEXT, "")
#define MDX_BASE_ENUM(Type) MDX_MODEL_VALUE(BaseMember, ::NMDX40::Type, ::NMDX40::Type, {})

#define MDX_CHILD_OPT(Stem, Accessor, Type)                                           \
public:                                                                               \
    bool Has##Stem() const noexcept { return mp##Stem != nullptr; }                   \
    const Type& Accessor() const { return DerefPart(mp##Stem, #Accessor); }           \
    /* Creates the part when absent; returns it for editing. */                       \
    template <class U = Type>                                                         \
    U& Make##Stem()                                                                   \
    {                                                                                 \
        if (!mp##Stem) mp##Stem.reset(std::make_unique<U>().release());               \
        return static_cast<U&>(*mp##Stem);                                            \
    }                                                                                 \
    void Clear##Stem() { mp##Stem.reset(); }                                          \
private:                                                                              \
    ::NMDX40::VOwnedPtr<Type> mp##Stem;                                               \
public:
#define MDX_CHOICE_OPT(Stem, Accessor, Iface)                                         \
public:                                                                               \
    bool Has##Stem() const noexcept { return mp##Stem != nullptr; }                   \
    const Iface& Accessor() const { return DerefPart(mp##Stem, #Accessor); }          \
    /* Replaces the choice with a new alternative of class U and returns it. */      \
    template <class U>                                                                \
    U& Make##Stem()                                                                   \
    {                                                                                 \
        auto pNew = std::make_unique<U>();                                            \
        U& result = *pNew;                                                            \
        mp##Stem.reset(static_cast<Iface*>(pNew.release()));                          \
        return result;                                                                \
    }                                                                                 \
    void Clear##Stem() { mp##Stem.reset(); }                                          \
private:                                                                              \
    ::NMDX40::VOwnedPtr<Iface> mp##Stem;                                              \
public:
#define MDX_COLL(Stem, Accessor, Coll, Wrapper)                                       \
public:                                                                               \
    const Coll& Accessor() const noexcept { return m##Stem; }                         \
    Coll& Make##Stem() noexcept { return m##Stem; }                                   \
private:                                                                              \
    Coll m##Stem;                                                                     \
public:
#define MDX_COLL_VIRTUAL(Stem, Accessor, Coll, Wrapper)                               \
public:                                                                               \
    virtual const Coll& Accessor() const { return m##Stem; }                          \
    Coll& Make##Stem() noexcept { return m##Stem; }                                   \
private:                                                                              \
    Coll m##Stem;                                                                     \
public:
#define MDX_COLL_OPT(Stem, Accessor, Coll, Wrapper)                                   \
public:                                                                               \
    bool Has##Stem() const noexcept { return mHas##Stem; }                            \
    const Coll& Accessor() const noexcept { return m##Stem; }                         \
    /* Marks the collection present; returns it for editing. */                      \
    Coll& Make##Stem() noexcept { mHas##Stem = true; return m##Stem; }                \
    void Clear##Stem() noexcept { mHas##Stem = false; }                               \
private:                                                                              \
    bool mHas##Stem = false;                                                          \
    Coll m##Stem;                                                                     \
public:
#define MDX_STRINGS(Stem, Accessor, Wrapper, Entry)                                   \
public:                                                                               \
    const ::NOrvaneSharedUtil::VContainerYAWString& Accessor() const noexcept { return m##Stem; } \
    ::NOrvaneSharedUtil::VContainerYAWString& Make##Stem() noexcept { return m##Stem; } \
private:                                                                              \
    ::NOrvaneSharedUtil::VContainerYAWString m##Stem;                                 \
public:
#define MDX_STRINGS_OPT(Stem, Accessor, Wrapper, Entry)                               \
public:                                                                               \
    bool Has##Stem() const noexcept { return mHas##Stem; }                            \
    const ::NOrvaneSharedUtil::VContainerYAWString& Accessor() const noexcept { return m##Stem; } \
    ::NOrvaneSharedUtil::VContainerYAWString& Make##Stem() noexcept { mHas##Stem = true; return m##Stem; } \
    void Clear##Stem() noexcept { mHas##Stem = false; }                               \
private:                                                                              \
    bool mHas##Stem = false;                                                          \
    ::NOrvaneSharedUtil::VContainerYAWString m##Stem;                                 \
public:
#include "RoMDX40Model/defs/Model.def"
#include "RoMDX40Model/MdxModelUndef.h"
#undef MDX_MODEL_VALUE
#undef MDX_MODEL_OPT_VALUE

} // namespace NMDX40
