/*
 * Builds a table that describes each model class at run time: its shape, names, members and the
 * functions to create, read and fill its objects. Generic code such as the reader can thus work on
 * any model object through VMdxElement without knowing its type. The definitions in Model.def are
 * included repeatedly, each time under other macros, to yield switch cases, class names or full
 * member entries. The constructor fills the entries first and only then links members to the
 * classes of their parts and sorts the name list. Instance builds this once, and it is constant
 * from then on.
 */
#include "RoMDX40Model/VMdxSchema.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace NMDX40 {

namespace {

// Relies on TagCount being the last enumerator, so that it equals the number of tags before it and
// sizes the class table.
constexpr std::size_t kTagCount = static_cast<std::size_t>(VMdxTagEnum::TagCount);

constexpr std::size_t Index(VMdxTagEnum tag) { return static_cast<std::size_t>(tag); }

// These names exist for token pasting: the macros join kForm_ with the ATTR, ELEM or TEXT of a
// table line.
constexpr VMdxForm kForm_ATTR = VMdxForm::Attribute;
constexpr VMdxForm kForm_ELEM = VMdxForm::Element;
constexpr VMdxForm kForm_TEXT = VMdxForm::Text;

// An unchecked downcast. The accessors below use it with the Owner they were made for, so an
// accessor may only be called on an object of the class whose info it came from.
template <class Owner>
Owner& Self(VMdxElement& element) { return static_cast<Owner&>(element); }
template <class Owner>
const Owner& Self(const VMdxElement& element) { return static_cast<const Owner&>(element); }

// A part held through a choice interface is a model element too.
template <class T>
const VMdxElement* AsElement(const T& part)
{
    // For a type derived from VMdxElement the conversion is settled at compile time. An interface
    // unrelated to it needs the cast across the object at run time, which gives null if the object
    // is no element.
    if constexpr (std::is_base_of<VMdxElement, T>::value) return &part;
    else return dynamic_cast<const VMdxElement*>(&part);
}

// The branch is chosen at compile time. For a class that isn't a Base the call to make is not even
// instantiated; a plain if would have to compile it for classes that the collection or choice
// can't hold.
template <class Base, class U, class Make>
VMdxElement* MakeIfKindOf(Make& make)
{
    if constexpr (std::is_base_of<Base, U>::value) {
        // The null pointer carries just the type U and must not be dereferenced by make. The
        // reference returned is the new object, still owned by whatever make put it into.
        return &make(static_cast<U*>(nullptr));
    } else {
        (void)make;
        return nullptr;
    }
}

// Creates the object of class `tag` through make(U*) when that class is a
// Base (a choice interface, or the member class of a collection); null when
// it is not. make receives a null pointer of the class only to name it.
template <class Base, class Make>
VMdxElement* MakeKindOf(VMdxTagEnum tag, Make&& make)
{
    // The switch turns a tag known at run time into a type known at compile time: the table yields
    // one case for each class it lists.
    switch (tag) {
#define MDX_COLLECTION(Name, Member) case VMdxTagEnum::Name: return MakeIfKindOf<Base, ::NMDX40::Name>(make);
// The other kinds of table line are reduced to the same case, since only the class name counts
// here.
#define MDX_COLLECTION_ALT(Name, Member, Iface, Test, Xml) MDX_COLLECTION(Name, Member)
#define MDX_TEXT_COLLECTION(Name, Entry) MDX_COLLECTION(Name, Entry)
#define MDX_CLASS(Name, Kind) MDX_COLLECTION(Name, Kind)
#include "RoMDX40Model/MdxModelNoMembers.h"
#include "RoMDX40Model/defs/Model.def"
#include "RoMDX40Model/MdxModelUndef.h"
    // Reached for a tag without a table line, TagCount among them.
    default:
        return nullptr;
    }
}

// Tells whether the class of a tag is a Base. It applies the same test as MakeKindOf, so a tag
// accepted here is one that MakeKindOf creates an object for. A class counts as a kind of itself.
template <class Base>
bool IsKindOf(VMdxTagEnum tag)
{
    switch (tag) {
#define MDX_COLLECTION(Name, Member) case VMdxTagEnum::Name: return std::is_base_of<Base, ::NMDX40::Name>::value;
#define MDX_COLLECTION_ALT(Name, Member, Iface, Test, Xml) MDX_COLLECTION(Name, Member)
#define MDX_TEXT_COLLECTION(Name, Entry) MDX_COLLECTION(Name, Entry)
#define MDX_CLASS(Name, Kind) MDX_COLLECTION(Name, Kind)
#include "RoMDX40Model/MdxModelNoMembers.h"
#include "RoMDX40Model/defs/Model.def"
#include "RoMDX40Model/MdxModelUndef.h"
    default:
        return false;
    }
}

// Appends a member and returns a reference to it for the caller to fill in. The next Add may move
// the vector's storage, so the reference must not be used after that. The two texts are kept as
// pointers and must outlive the schema; the callers pass string literals.
VMdxMemberInfo& Add(VMdxClassInfo& info, VMdxMemberKind kind, VMdxForm form, bool optional, const char* pStem, const char* pXml)
{
    VMdxMemberInfo member;
    member.kind = kind;
    member.form = form;
    member.optional = optional;
    member.pStem = pStem;
    member.pXmlName = pXml;
    info.members.push_back(member);
    return info.members.back();
}

// The identifier and instance parts are hand-written mixins, not table lines.
template <class Owner>
void AddMixinMembers(VMdxClassInfo& info)
{
    // These members are added before a class's table lines and so have the lowest indexes. The
    // reader uses the indexes as bit numbers. A class without the mixin gets nothing, as the block
    // is discarded at compile time.
    if constexpr (std::is_base_of<VReferenceable, Owner>::value) {
        VMdxMemberInfo& id = Add(info, VMdxMemberKind::Text, VMdxForm::Attribute, true, "Id", "ID");
        // The cast to the mixin picks its own function, even if Owner declares another one of the
        // same name that would hide it.
        id.pHas = [](const VMdxElement& o) { return static_cast<const VReferenceable&>(Self<Owner>(o)).HasId(); };
        id.pGetText = [](const VMdxElement& o) { return static_cast<const VReferenceable&>(Self<Owner>(o)).GetId(); };
        id.pSetText = [](VMdxElement& o, std::wstring v) { static_cast<VReferenceable&>(Self<Owner>(o)).SetId(std::move(v)); };
        // Takes over a text that the reader has decoded, by move, where pSetText takes a plain
        // wide string.
        id.pTakeText = [](VMdxElement& o, VText&& v) { static_cast<VReferenceable&>(Self<Owner>(o)).SetId(std::move(v)); };
    }
    if constexpr (std::is_base_of<VInstance, Owner>::value) {
        using I = VInstance;
        VMdxMemberInfo& audience = Add(info, VMdxMemberKind::Text, VMdxForm::Attribute, true, "Audience", "AUDIENCE");
        audience.pHas = [](const VMdxElement& o) { return static_cast<const I&>(Self<Owner>(o)).HasAudience(); };
        audience.pGetText = [](const VMdxElement& o) { return static_cast<const I&>(Self<Owner>(o)).GetAudience(); };
        audience.pSetText = [](VMdxElement& o, std::wstring v) { static_cast<I&>(Self<Owner>(o)).SetAudience(std::move(v)); };
        audience.pTakeText = [](VMdxElement& o, VText&& v) { static_cast<I&>(Self<Owner>(o)).SetAudience(std::move(v)); };

        // Mandatory, so no pHas is set: only the optional members get one. Code that walks the
        // members has to look at `optional` before it calls pHas.
        VMdxMemberInfo& name = Add(info, VMdxMemberKind::Text, VMdxForm::Element, false, "Name", "NAME");
        name.pGetText = [](const VMdxElement& o) { return static_cast<const I&>(Self<Owner>(o)).GetName(); };
        name.pSetText = [](VMdxElement& o, std::wstring v) { static_cast<I&>(Self<Owner>(o)).SetName(std::move(v)); };
        name.pTakeText = [](VMdxElement& o, VText&& v) { static_cast<I&>(Self<Owner>(o)).SetName(std::move(v)); };

        VMdxMemberInfo& shortname = Add(info, VMdxMemberKind::Text, VMdxForm::Element, true, "Shortname", "SHORTNAME");
        shortname.pHas = [](const VMdxElement& o) { return static_cast<const I&>(Self<Owner>(o)).HasShortname(); };
        shortname.pGetText = [](const VMdxElement& o) { return static_cast<const I&>(Self<Owner>(o)).GetShortname(); };
        shortname.pSetText = [](VMdxElement& o, std::wstring v) { static_cast<I&>(Self<Owner>(o)).SetShortname(std::move(v)); };
        shortname.pTakeText = [](VMdxElement& o, VText&& v) { static_cast<I&>(Self<Owner>(o)).SetShortname(std::move(v)); };

        VMdxMemberInfo& number = Add(info, VMdxMemberKind::UInt, VMdxForm::Element, false, "Number", "NUMBER");
        number.pGetUInt = [](const VMdxElement& o) { return static_cast<const I&>(Self<Owner>(o)).GetNumber(); };
        number.pSetUInt = [](VMdxElement& o, unsigned int v) { static_cast<I&>(Self<Owner>(o)).SetNumber(v); };

        VMdxMemberInfo& description = Add(info, VMdxMemberKind::Text, VMdxForm::Element, true, "Description", "DESCRIPTION");
        description.pHas = [](const VMdxElement& o) { return static_cast<const I&>(Self<Owner>(o)).HasDescription(); };
        description.pGetText = [](const VMdxElement& o) { return static_cast<const I&>(Self<Owner>(o)).GetDescription(); };
        description.pSetText = [](VMdxElement& o, std::wstring v) { static_cast<I&>(Self<Owner>(o)).SetDescription(std::move(v)); };
        description.pTakeText = [](VMdxElement& o, VText&& v) { static_cast<I&>(Self<Owner>(o)).SetDescription(std::move(v)); };
    }
}

// Makes the last two members partners of each other, so it must directly follow the two Add calls
// of a range. With 7 members, nHigh is 6: member 5 gets partner 6 and member 6 gets partner 5. The
// reader then demands the second bound once one was read.
void LinkRangeBounds(VMdxClassInfo& info)
{
    const int nHigh = static_cast<int>(info.members.size()) - 1;
    info.members[static_cast<std::size_t>(nHigh - 1)].nPartner = nHigh;
    info.members[static_cast<std::size_t>(nHigh)].nPartner = nHigh - 1;
}

std::string Narrow(const wchar_t* pText)
{
    std::string text;
    // The cast keeps the low byte only, which is right for ASCII names such as those of the tags.
    // The text must end in a NUL and not be null.
    for (; *pText; ++pText) text += static_cast<char>(*pText);
    return text;
}

// Reads every line of the tables into `classes` (one entry per tag).
void ReadTables(std::vector<VMdxClassInfo>& classes)
{
// The lambdas capture nothing; the class comes from the alias Owner, which has to be in scope
// wherever these macros are expanded.
#define MDX_GET(Expr) [](const VMdxElement& o) { return Self<Owner>(o).Expr; }
#define MDX_SET(Type, Expr) [](VMdxElement& o, Type v) { Self<Owner>(o).Expr; }
// Needs a member reference named m in scope, so it may only stand after the line that declares m.
#define MDX_HAS(Stem) m.pHas = MDX_GET(Has##Stem());

// Opens a block that MDX_END closes. The member lines between the two expand inside it and use its
// Owner and info, so each class in the table needs its MDX_END. The mixin members are added here,
// ahead of those lines.
#define MDX_CLASS(Name, Kind)                                                                       \
    {                                                                                               \
        using Owner = ::NMDX40::Name;                                                               \
        VMdxClassInfo& info = classes[Index(VMdxTagEnum::Name)];                                    \
        info.shape = VMdxClassShape::Object;                                                        \
        info.xmlName = Narrow(VMdxTagEnumMapper::EnumToChar(VMdxTagEnum::Name));                    \
        info.pCreate = []() -> std::unique_ptr<VMdxElement> { return std::make_unique<Owner>(); }; \
        AddMixinMembers<Owner>(info);
#define MDX_END(Name) }
// These table lines carry nothing that the schema keeps, so they expand to nothing.
#define MDX_IMPLEMENTS(Test)
#define MDX_NESTED_ENUM(Alias, Type)

// The stem yields both the stored name and the accessor names: Title with ATTR would give "Title",
// kForm_ATTR, GetTitle and SetTitle. A class that lacks one of these functions fails to compile.
// The braces let the name m be used again for the next member.
#define MDX_TEXT(Stem, Form, Xml)                                                                   \
    {                                                                                               \
        VMdxMemberInfo& m = Add(info, VMdxMemberKind::Text, kForm_##Form, false, #Stem, Xml);        \
        m.pGetText = MDX_GET(Get##Stem());                                                          \
        m.pSetText = MDX_SET(std::wstring, Set##Stem(std::move(v)));                                \
        m.pTakeText = MDX_SET(VText&&, Set##Stem(std::move(v)));                                    \
    }
// Differs from MDX_TEXT in the optional flag and in pHas, which tells a value that was set from
// one that was not.
#define MDX_TEXT_OPT(Stem, Form, Xml)                                                               \
    {                                                                                               \
        VMdxMemberInfo& m = Add(info, VMdxMemberKind::Text, kForm_##Form, true, #Stem, Xml);         \
        MDX_HAS(Stem)                                                                               \
        m.pGetText = MDX_GET(Get##Stem());                                                          \
        m.pSetText = MDX_SET(std::wstring, Set##Stem(std::move(v)));                                \
        m.pTakeText = MDX_SET(VText&&, Set##Stem(std::move(v)));                                    \
    }
// Numbers have no counterpart to pTakeText: the reader parses them first and hands over the
// finished value.
#define MDX_UINT(Stem, Form, Xml)                                                                   \
    {                                                                                               \
        VMdxMemberInfo& m = Add(info, VMdxMemberKind::UInt, kForm_##Form, false, #Stem, Xml);        \
        m.pGetUInt = MDX_GET(Get##Stem());                                                          \
        m.pSetUInt = MDX_SET(unsigned int, Set##Stem(v));                                           \
    }
#define MDX_UINT_OPT(Stem, Form, Xml)                                                               \
    {                                                                                               \
        VMdxMemberInfo& m = Add(info, VMdxMemberKind::UInt, kForm_##Form, true, #Stem, Xml);         \
        MDX_HAS(Stem)                                                                               \
        m.pGetUInt = MDX_GET(Get##Stem());                                                          \
        m.pSetUInt = MDX_SET(unsigned int, Set##Stem(v));                                           \
    }
#define MDX_INT(Stem, Form, Xml)                                                                    \
    {                                                                                               \
        VMdxMemberInfo& m = Add(info, VMdxMemberKind::Int, kForm_##Form, false, #Stem, Xml);         \
        m.pGetInt = MDX_GET(Get##Stem());                                                           \
        m.pSetInt = MDX_SET(int, Set##Stem(v));                                                     \
    }
#define MDX_DOUBLE(Stem, Form, Xml)                                                                 \
    {                                                                                               \
        VMdxMemberInfo& m = Add(info, VMdxMemberKind::Double, kForm_##Form, false, #Stem, Xml);      \
        m.pGetDouble = MDX_GET(Get##Stem());                                                        \
        m.pSetDouble = MDX_SET(double, Set##Stem(v));                                               \
    }
// One table line gives two members that share a single Has function, so they count as present or
// absent together in the object. In the text they are separate elements, and the link made at the
// end treats a lone bound as half a range.
#define MDX_RANGE_OPT(Stem, Low, XmlLow, High, XmlHigh)                                             \
    {                                                                                               \
        VMdxMemberInfo& m = Add(info, VMdxMemberKind::Double, VMdxForm::Element, true, #Low, XmlLow); \
        MDX_HAS(Stem)                                                                               \
        m.pGetDouble = MDX_GET(Get##Low());                                                         \
        m.pSetDouble = MDX_SET(double, Set##Low(v));                                                \
    }                                                                                               \
    {                                                                                               \
        VMdxMemberInfo& m = Add(info, VMdxMemberKind::Double, VMdxForm::Element, true, #High, XmlHigh); \
        MDX_HAS(Stem)                                                                               \
        m.pGetDouble = MDX_GET(Get##High());                                                        \
        m.pSetDouble = MDX_SET(double, Set##High(v));                                               \
    }                                                                                               \
    LinkRangeBounds(info);
// Has no braces of its own, so that MDX_ENUM_OPT can still reach m to add pHas. Values pass as
// unsigned int, and the cast back to the enumeration is unchecked: callers should pass a value
// that pEnum->Parse gave. Form is a complete expression here, not a suffix for kForm_.
#define MDX_ENUM_MEMBER(Stem, Type, Form, Xml, Optional)                                            \
    VMdxMemberInfo& m = Add(info, VMdxMemberKind::Enum, Form, Optional, #Stem, Xml);                \
    m.pEnum = &EnumInfoOf<::NMDX40::Type>();                                                        \
    m.pGetUInt = [](const VMdxElement& o) { return static_cast<unsigned int>(Self<Owner>(o).Get##Stem()); }; \
    m.pSetUInt = MDX_SET(unsigned int, Set##Stem(static_cast<::NMDX40::Type>(v)));
#define MDX_ENUM(Stem, Type, Form, Xml) { MDX_ENUM_MEMBER(Stem, Type, kForm_##Form, Xml, false) }
#define MDX_ENUM_OPT(Stem, Type, Form, Xml) { MDX_ENUM_MEMBER(Stem, Type, kForm_##Form, Xml, true) MDX_HAS(Stem) }
// The text of the element itself, held as the member BaseMember. It has the form Text and an empty
// XML name, as no attribute or child element carries it.
#define MDX_BASE_TEXT() MDX_TEXT(BaseMember, TEXT, "")
#define MDX_BASE_ENUM(Type) { MDX_ENUM_MEMBER(BaseMember, Type, VMdxForm::Text, "", false) }

// The XML name stays empty here because it belongs to the class of the part, whose entry may not
// be filled yet. The constructor enters it afterwards through partTag. pMakePart ignores its tag,
// since only one class is possible.
#define MDX_CHILD_OPT(Stem, Accessor, Type)                                                         \
    {                                                                                               \
        VMdxMemberInfo& m = Add(info, VMdxMemberKind::Child, VMdxForm::Element, true, #Stem, "");     \
        MDX_HAS(Stem)                                                                               \
        m.partTag = VMdxTagEnum::Type;                                                              \
        m.pGetPart = [](const VMdxElement& o) -> const VMdxElement* { return &Self<Owner>(o).Accessor(); }; \
        m.pMakePart = [](VMdxElement& o, VMdxTagEnum) -> VMdxElement* { return &Self<Owner>(o).Make##Stem(); }; \
    }
// The class is known only when the text names it, so pMakePart passes the tag on to MakeKindOf.
// The generic lambda gets the class from the type of its argument and calls the matching Make
// function. A tag that doesn't implement the interface gives null; pAccepts answers that question
// beforehand. No partTag is set, because there is no single class to link.
#define MDX_CHOICE_OPT(Stem, Accessor, Iface)                                                       \
    {                                                                                               \
        VMdxMemberInfo& m = Add(info, VMdxMemberKind::Choice, VMdxForm::Element, true, #Stem, "");    \
        MDX_HAS(Stem)                                                                               \
        m.pGetPart = [](const VMdxElement& o) { return AsElement(Self<Owner>(o).Accessor()); };      \
        m.pMakePart = [](VMdxElement& o, VMdxTagEnum alternative) {                                 \
            return MakeKindOf<::NMDX40::Iface>(alternative, [&o](auto* pClass) -> auto& {           \
                return Self<Owner>(o).Make##Stem<std::remove_pointer_t<decltype(pClass)>>();        \
            });                                                                                     \
        };                                                                                          \
        m.pAccepts = &IsKindOf<::NMDX40::Iface>;                                                    \
    }
// Without braces for the same reason as the enumeration macro. An empty Wrapper means that the
// collection's members stand directly in the owner's element; the reader's check for missing
// members depends on that.
#define MDX_COLL_MEMBER(Stem, Accessor, Coll, Wrapper, Optional)                                    \
    VMdxMemberInfo& m = Add(info, VMdxMemberKind::Collection, VMdxForm::Element, Optional, #Stem, Wrapper); \
    m.partTag = VMdxTagEnum::Coll;                                                                  \
    m.pGetPart = [](const VMdxElement& o) -> const VMdxElement* { return &Self<Owner>(o).Accessor(); }; \
    m.pMakePart = [](VMdxElement& o, VMdxTagEnum) -> VMdxElement* { return &Self<Owner>(o).Make##Stem(); };
#define MDX_COLL(Stem, Accessor, Coll, Wrapper) { MDX_COLL_MEMBER(Stem, Accessor, Coll, Wrapper, false) }
// A collection without a wrapper element has no place of its own in the text for markup. The index
// of the member just added is noted in the class for that case.
#define MDX_COLL_VIRTUAL(Stem, Accessor, Coll, Wrapper)                                             \
    {                                                                                               \
        MDX_COLL_MEMBER(Stem, Accessor, Coll, Wrapper, false)                                       \
        if (!*m.pXmlName) info.nMarkupMember = static_cast<int>(info.members.size()) - 1;          \
    }
#define MDX_COLL_OPT(Stem, Accessor, Coll, Wrapper) { MDX_COLL_MEMBER(Stem, Accessor, Coll, Wrapper, true) MDX_HAS(Stem) }
// A list of plain strings is no model element, so it has its own pair of accessors and no partTag.
// The entry name has to be kept with the member, as there is no class to ask for it.
#define MDX_STRINGS_MEMBER(Stem, Accessor, Wrapper, Entry, Optional)                                \
    VMdxMemberInfo& m = Add(info, VMdxMemberKind::Strings, VMdxForm::Element, Optional, #Stem, Wrapper); \
    m.pEntryName = Entry;                                                                           \
    m.pGetStrings = [](const VMdxElement& o) -> const NOrvaneSharedUtil::VContainerYAWString* { return &Self<Owner>(o).Accessor(); }; \
    m.pMakeStrings = [](VMdxElement& o) -> NOrvaneSharedUtil::VContainerYAWString* { return &Self<Owner>(o).Make##Stem(); };
#define MDX_STRINGS(Stem, Accessor, Wrapper, Entry) { MDX_STRINGS_MEMBER(Stem, Accessor, Wrapper, Entry, false) }
#define MDX_STRINGS_OPT(Stem, Accessor, Wrapper, Entry) { MDX_STRINGS_MEMBER(Stem, Accessor, Wrapper, Entry, true) MDX_HAS(Stem) }

// The part common to both kinds of collection. It sets no xmlName, so a collection can't be found
// by name unless its table line gives it one.
#define MDX_COLLECTION_INFO(Name, Shape)                                                            \
    using Owner = ::NMDX40::Name;                                                                   \
    VMdxClassInfo& info = classes[Index(VMdxTagEnum::Name)];                                        \
    info.shape = Shape;                                                                             \
    info.pCreate = []() -> std::unique_ptr<VMdxElement> { return std::make_unique<Owner>(); };     \
    info.pCount = [](const VMdxElement& c) { return Self<Owner>(c).Count(); };
// pAdd creates the member inside the collection and returns it, or null if the tag's class is not
// a Member. pAt goes through AsElement because Member may be an interface that doesn't derive from
// VMdxElement.
#define MDX_COLLECTION(Name, Member)                                                                \
    {                                                                                               \
        MDX_COLLECTION_INFO(Name, VMdxClassShape::Collection)                                       \
        info.pAccepts = &IsKindOf<::NMDX40::Member>;                                                \
        info.pAdd = [](VMdxElement& c, VMdxTagEnum member) {                                        \
            return MakeKindOf<::NMDX40::Member>(member, [&c](auto* pClass) -> auto& {               \
                return Self<Owner>(c).Add<std::remove_pointer_t<decltype(pClass)>>();               \
            });                                                                                     \
        };                                                                                          \
        info.pAt = [](const VMdxElement& c, std::size_t i) { return AsElement(Self<Owner>(c).At(i)); }; \
    }
// Indexes the class table again because the block of MDX_COLLECTION, with its info, is closed by
// then. The name set here brings the collection into the list that FindByXmlName searches.
#define MDX_COLLECTION_ALT(Name, Member, Iface, Test, Xml)                                          \
    MDX_COLLECTION(Name, Member)                                                                    \
    classes[Index(VMdxTagEnum::Name)].xmlName = Xml;
// The entries are texts, not objects, so pAddText and pTextAt take the place of pAdd and pAt. The
// pointer from pTextAt is borrowed from the entry and must not outlive it or a change to it.
#define MDX_TEXT_COLLECTION(Name, Entry)                                                            \
    {                                                                                               \
        MDX_COLLECTION_INFO(Name, VMdxClassShape::TextCollection)                                   \
        info.pEntryName = Entry;                                                                    \
        info.pAddText = [](VMdxElement& c, std::wstring text) { Self<Owner>(c).Add(std::move(text)); }; \
        info.pTextAt = [](const VMdxElement& c, std::size_t i) { return Self<Owner>(c).At(i).c_str(); }; \
    }

#include "RoMDX40Model/defs/Model.def"
#include "RoMDX40Model/MdxModelUndef.h"
#undef MDX_GET
#undef MDX_SET
#undef MDX_HAS
#undef MDX_ENUM_MEMBER
#undef MDX_COLL_MEMBER
#undef MDX_STRINGS_MEMBER
#undef MDX_COLLECTION_INFO
}

// Enters the C++ name of each class in the table. The names are string literals made from the
// macro argument, so the stored pointers stay valid for the whole run.
void ReadClassNames(std::vector<VMdxClassInfo>& classes)
{
#define MDX_COLLECTION(Name, Member) classes[Index(VMdxTagEnum::Name)].pClassName = #Name;
#define MDX_COLLECTION_ALT(Name, Member, Iface, Test, Xml) MDX_COLLECTION(Name, Member)
#define MDX_TEXT_COLLECTION(Name, Entry) MDX_COLLECTION(Name, Entry)
#define MDX_CLASS(Name, Kind) MDX_COLLECTION(Name, Kind)
#include "RoMDX40Model/MdxModelNoMembers.h"
#include "RoMDX40Model/defs/Model.def"
#include "RoMDX40Model/MdxModelUndef.h"
}

} // namespace

// The vector gets its full size here and is not resized afterwards. The pointers taken below, both
// in pPart and in mByXmlName, rely on that.
VMdxSchema::VMdxSchema() : mClasses(kTagCount)
{
    // Makes position and tag agree for each entry, also for a tag without a table line. Lookups by
    // Index(tag) depend on it.
    for (std::size_t i = 0; i < kTagCount; ++i) mClasses[i].tag = static_cast<VMdxTagEnum>(i);
    ReadClassNames(mClasses);
    ReadTables(mClasses);
    // The classes are all in place now: members may point at them.
    for (VMdxClassInfo& info : mClasses) {
        for (VMdxMemberInfo& member : info.members) {
            // The other kinds have no single part class: a choice has several, and the rest are
            // values or strings.
            if (member.kind != VMdxMemberKind::Child && member.kind != VMdxMemberKind::Collection) continue;
            member.pPart = &mClasses[Index(member.partTag)];
            // Points into the string of the part's entry, so the XML names must not change after
            // this. A collection member keeps the wrapper name from its table line, even an empty
            // one.
            if (member.kind == VMdxMemberKind::Child) member.pXmlName = member.pPart->xmlName.c_str();
        }
        // Entries without an XML name, such as ordinary collections, are left out, so a search for
        // an empty name finds nothing.
        if (!info.xmlName.empty()) mByXmlName.push_back(&info);
    }
    // FindByXmlName searches by halves and needs exactly this order. Both compare the names byte
    // by byte, so case matters.
    std::sort(mByXmlName.begin(), mByXmlName.end(),
              [](const VMdxClassInfo* pA, const VMdxClassInfo* pB) { return pA->xmlName < pB->xmlName; });
}

const VMdxSchema& VMdxSchema::Instance()
{
    // Built at the first call; the language makes sure that threads arriving together wait for one
    // construction. Pointers to its entries hold until the program ends.
    static const VMdxSchema schema;
    return schema;
}

// Returns the class whose element has this name, or null if there is none.
const VMdxClassInfo* VMdxSchema::FindByXmlName(std::string_view name) const
{
    const auto found = std::lower_bound(mByXmlName.begin(), mByXmlName.end(), name,
                                        [](const VMdxClassInfo* pInfo, std::string_view key) { return pInfo->xmlName < key; });
    // lower_bound gives the first name that isn't less than the key, which need not be equal: with
    // "A" and "C" in the list, a search for "B" stops at "C" and must give null.
    if (found == mByXmlName.end() || (*found)->xmlName != name) return nullptr;
    return *found;
}

} // namespace NMDX40
