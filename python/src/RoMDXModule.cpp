// romdx._romdx: the model sessions of the C interface's layer (capi/) for
// Python. Elements are reached through the schema descriptors, as mdx40
// reaches them, so no model class has code of its own here; the public
// functions with their argument checks are in romdx/__init__.py.
#include "VModelSession.h"

#include "CompareOutput.h"
#include "Comparison.h"
#include "MemberValues.h"
#include "Summary.h"
#include "VModelIndex.h"

#include "RoMDX40Model/MdxModel.h"
#include "RoMDX40Model/VMdx40XmlWriter.h"
#include "RoMDX40Model/VMdxSchema.h"

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace py = pybind11;

namespace {

using NMDX40::VMdxClassInfo;
using NMDX40::VMdxClassShape;
using NMDX40::VMdxElement;
using NMDX40::VMdxMemberInfo;
using NMDX40::VMdxMemberKind;
using NMDX40::VMdxSchema;
using NMdx40Tool::VModelIndex;
using NRoMDXApi::VModelSession;

// UTF-8 from the libraries as a Python text; a byte that is no part of a
// character (only a file name holds one) comes back as os.fsdecode gives it.
py::str Text(const std::string& utf8)
{
    // The call hands back a new reference, which reinterpret_steal takes over without adding
    // another. A byte that does not decode becomes a lone surrogate, 0xFF for example U+DCFF, so
    // the text can be turned back into the same bytes. The GIL must be held, so callers that
    // released it leave that block first.
    PyObject* pText = PyUnicode_DecodeUTF8(utf8.data(), static_cast<Py_ssize_t>(utf8.size()), "surrogateescape");
    if (!pText) throw py::error_already_set();
    return py::reinterpret_steal<py::str>(pText);
}

// pText must not be null and is read up to its first null character. The characters are copied, so
// the result stays good after the model's text changes or goes.
py::str Wide(const wchar_t* pText)
{
    PyObject* pObject = PyUnicode_FromWideChar(pText, static_cast<Py_ssize_t>(std::wcslen(pText)));
    if (!pObject) throw py::error_already_set();
    return py::reinterpret_steal<py::str>(pObject);
}

// Zero stands for "no place" in the positions, while real lines and columns count from 1. The same
// test serves columns.
py::object LineOrNone(unsigned int n) { return n ? py::object(py::int_(n)) : py::object(py::none()); }

// A model and what Python asks of it beyond the session: the table of its
// objects in document order (parents, paths, children), made when first
// needed and again after an ID changed (paths show IDs).
class VPyModel {
public:
    // Takes the session over as its sole owner. The table is not made here, so a model that is
    // just written out does not pay for it.
    explicit VPyModel(std::unique_ptr<VModelSession> pSession) : mpSession(std::move(pSession)) {}

    // Takes no lock. Callers that read or write model content through it hold Lock() themselves.
    VModelSession& Session() { return *mpSession; }
    // This is the session's own mutex, which guards the model and the tables below alike. It is a
    // std::mutex and so not recursive: the methods below rely on the caller's lock and would hang
    // if they took it again.
    std::mutex& Lock() { return mpSession->Lock(); }

    // Call with Lock() held.
    const VModelIndex& Index()
    {
        // An empty mpIndex is the sign that the tables are stale; Forget() sets it so. The other
        // tables are filled from the index in the same pass, so object numbers mean the same in
        // all of them.
        if (!mpIndex) {
            mpIndex = std::make_unique<VModelIndex>(mpSession->Model());
            const std::uint32_t nCount = mpIndex->Count();
            mNumbers.clear();
            mNumbers.reserve(nCount);
            mFirstChild.assign(nCount, NMdx40Tool::kNoObject);
            mNextSibling.assign(nCount, NMdx40Tool::kNoObject);
            // Remembers where each parent's chain of children ends, so that appending a child
            // takes one step. It is needed during the build and dropped afterwards.
            std::vector<std::uint32_t> lastChild(nCount, NMdx40Tool::kNoObject);
            // The keys are views into the ID texts of the model. The old ones may point to a
            // replaced text, so they are dropped before new ones go in.
            mById.clear();
            for (std::uint32_t n = 0; n < nCount; ++n) {
                // Numbers run in document order, so children join their parent's chain in that
                // order. Say objects 1 and 3 have parent 0: at 1, mFirstChild[0] becomes 1; at 3,
                // lastChild[0] is 1, so mNextSibling[1] becomes 3. Object 3 keeps kNoObject as its
                // next sibling, which ends the chain.
                const NMdx40Tool::VObject& object = mpIndex->At(n);
                mNumbers.emplace(object.pElement, n);
                // emplace leaves an entry that is already there alone, so of two objects with one
                // ID the earlier number stays.
                if (object.pId) mById.emplace(object.Id(), n);
                // An object without a parent joins no chain. Without this step kNoObject would be
                // used as an index into the vectors below.
                if (object.nParent == NMdx40Tool::kNoObject) continue;
                if (lastChild[object.nParent] == NMdx40Tool::kNoObject)
                    mFirstChild[object.nParent] = n;
                else
                    mNextSibling[lastChild[object.nParent]] = n;
                lastChild[object.nParent] = n;
            }
        }
        return *mpIndex;
    }
    // Gives kNoObject for a pointer that the table does not hold. The pointer is compared as an
    // address and not followed, so a caller may ask before it knows that the element belongs to
    // this model. Call with Lock() held.
    std::uint32_t NumberOf(const VMdxElement* pElement)
    {
        Index();
        const auto found = mNumbers.find(pElement);
        return found == mNumbers.end() ? NMdx40Tool::kNoObject : found->second;
    }
    // The comma makes sure that Index() has built the tables before the vector is read. n must be
    // a valid number, not kNoObject, as nothing checks it here. Call with Lock() held.
    std::uint32_t FirstChild(std::uint32_t n) { return Index(), mFirstChild[n]; }
    // Same rules as FirstChild(); kNoObject ends the walk over a parent's children.
    std::uint32_t NextSibling(std::uint32_t n) { return Index(), mNextSibling[n]; }
    // The view has to last just for the call. Call with Lock() held, since the lookup compares
    // against ID texts that stay in the model.
    std::uint32_t FindId(std::wstring_view id)
    {
        Index();
        const auto found = mById.find(id);
        return found == mById.end() ? NMdx40Tool::kNoObject : found->second;
    }
    // The IDs the table points to are no more.
    void Forget() { mpIndex.reset(); }

private:
    std::unique_ptr<VModelSession> mpSession;
    // Made by Index() and dropped by Forget(). It also tells whether the four tables below are
    // current.
    std::unique_ptr<VModelIndex> mpIndex;
    // Keyed by address, since that is what an Element holds. Numbers are looked up afresh in each
    // call and not kept in Python objects.
    std::unordered_map<const VMdxElement*, std::uint32_t> mNumbers;
    // The first of its own objects is the first that has it as parent (keeps the first of a shared ID).
    std::unordered_map<std::wstring_view, std::uint32_t> mById;
    // First child and next sibling of each object number, kNoObject where there is none. Together
    // they form one linked list per parent, so walking the children needs no scan of the whole
    // table.
    std::vector<std::uint32_t> mFirstChild;
    std::vector<std::uint32_t> mNextSibling;
};

using VModelPtr = std::shared_ptr<VPyModel>;

// One object of a model; it keeps its model alive.
struct VPyElement {
    // A shared owner: a script may drop its Model and go on using an Element, and the pointer
    // below stays valid.
    VModelPtr pModel;
    // Points into the model and is not owned. It is also the identity of the Element for == and
    // hash().
    const VMdxElement* pElement;

    // Looks the class up by the element's tag. SetValue compares the address of a member from one
    // call with that from another, so this has to hand out the same table each time and not a
    // copy.
    const VMdxClassInfo& Info() const { return VMdxSchema::Instance().Of(pElement->GetMdxTag()); }
    // The table hands out const pointers, while the schema's setters want an element they can
    // change. Hold Lock() while writing through it.
    VMdxElement& Editable() const { return const_cast<VMdxElement&>(*pElement); }
};

// n must be a valid object number, and the caller holds Lock() because Index() may have to build
// the table.
VPyElement ElementAt(const VModelPtr& pModel, std::uint32_t n)
{
    return VPyElement{pModel, pModel->Index().At(n).pElement};
}

// What a value member holds, as Python sees it.
enum class VValueKind { None, Text, UInt, Int, Double, Enum, Strings, Texts, Presence };

// Decides in one place what el[...] shows. Keys() and MemberNamed() leave out a member that comes
// out as None, so a name that is listed can be looked up and the reverse. Child elements and plain
// collections are such members; they are reached through children().
VValueKind ValueKindOf(const VMdxMemberInfo& member)
{
    switch (member.kind) {
    case VMdxMemberKind::Text: return VValueKind::Text;
    case VMdxMemberKind::UInt: return VValueKind::UInt;
    case VMdxMemberKind::Int: return VValueKind::Int;
    case VMdxMemberKind::Double: return VValueKind::Double;
    case VMdxMemberKind::Enum: return VValueKind::Enum;
    case VMdxMemberKind::Strings: return VValueKind::Strings;
    case VMdxMemberKind::Collection:
        // This test comes first: a text collection shows its entries, even when it is an optional
        // wrapper that would also pass the next test.
        if (member.pPart->shape == VMdxClassShape::TextCollection) return VValueKind::Texts;
        // An optional wrapper with an element name of its own tells something by being there at
        // all, so it is a value: True or None. Without a name, or when it is mandatory, there is
        // nothing to report.
        return member.optional && *member.pXmlName ? VValueKind::Presence : VValueKind::None;
    default: return VValueKind::None;
    }
}

// The name el[...] takes: the XML name; "text" for the element's own text;
// the entry's element for a list whose entries stand directly in the owner.
std::string KeyOf(const VMdxMemberInfo& member)
{
    // The XML name goes first, so a named list goes by its wrapper's name and not by its entries'.
    // The two list cases below serve lists that have no wrapper, and "text" is what remains.
    if (*member.pXmlName) return member.pXmlName;
    if (member.kind == VMdxMemberKind::Strings) return member.pEntryName;
    if (member.kind == VMdxMemberKind::Collection) return member.pPart->pEntryName;
    return "text";
}

// Needs no model and no lock, as it reads the schema alone.
std::vector<std::string> Keys(const VMdxClassInfo& info)
{
    std::vector<std::string> keys;
    for (const VMdxMemberInfo& member : info.members)
        if (ValueKindOf(member) != VValueKind::None) keys.push_back(KeyOf(member));
    return keys;
}

// Looks through the class's few members in table order, and the first match wins. The reference
// points into the schema, so it does not depend on the model's lock. A key that is not found, or
// that names a member without a value, raises KeyError with the list of names that would do.
const VMdxMemberInfo& MemberNamed(const VPyElement& element, const std::string& key)
{
    const VMdxClassInfo& info = element.Info();
    for (const VMdxMemberInfo& member : info.members)
        if (ValueKindOf(member) != VValueKind::None && KeyOf(member) == key) return member;
    std::string names;
    for (const std::string& name : Keys(info)) names += (names.empty() ? "" : ", ") + name;
    throw py::key_error(info.xmlName + " has no member '" + key +
                        "'; its members are: " + (names.empty() ? std::string("(none)") : names));
}

// Builds a new Python list of copied texts; changing that list does not change the model. The
// member must be present, which GetValue tests first, because the pointers are followed without a
// check. Call with Lock() held.
py::list TextList(const VMdxMemberInfo& member, const VMdxElement& element, VValueKind kind)
{
    py::list texts;
    if (kind == VValueKind::Strings) {
        const NOrvaneSharedUtil::VContainerYAWString& strings = *member.pGetStrings(element);
        for (std::size_t n = 0; n < strings.GetCount(); ++n) texts.append(Wide(strings.GetAt(n).c_str()));
    } else {
        const VMdxElement& part = *member.pGetPart(element);
        // The collection is asked for its count and texts through the schema's functions, so no
        // list class has to be known here.
        for (std::size_t n = 0, nCount = member.pPart->pCount(part); n < nCount; ++n)
            texts.append(Wide(member.pPart->pTextAt(part, n)));
    }
    return texts;
}

// The name is looked up before the lock is taken, since that touches the schema alone. The value
// is read and copied into a Python object under the lock, so a later change cannot reach what the
// caller holds.
py::object GetValue(const VPyElement& element, const std::string& key)
{
    const VMdxMemberInfo& member = MemberNamed(element, key);
    const std::lock_guard<std::mutex> lock(element.pModel->Lock());
    const VMdxElement& object = *element.pElement;
    // Comes before the getters, so an absent optional member gives None, not a default value or a
    // missing list.
    if (!member.IsPresent(object)) return py::none();
    const VValueKind kind = ValueKindOf(member);
    switch (kind) {
    case VValueKind::Text: return Wide(member.pGetText(object));
    case VValueKind::UInt: return py::int_(member.pGetUInt(object));
    case VValueKind::Int: return py::int_(member.pGetInt(object));
    case VValueKind::Double: return py::float_(member.pGetDouble(object));
    case VValueKind::Enum: {
        // An enumeration is held as an index into its texts. With nCount 3, the values 0 to 2 have
        // a text, and 3 comes back as the int 3 instead of reading past the table.
        const unsigned int value = member.pGetUInt(object);
        // A value without a text (set in code) is shown as its number.
        if (value >= member.pEnum->nCount) return py::int_(value);
        return Wide(member.pEnum->pTexts[value]);
    }
    case VValueKind::Strings:
    case VValueKind::Texts: return TextList(member, object, kind);
    // Absence was answered above with None, so False does not occur.
    case VValueKind::Presence: return py::bool_(true);
    case VValueKind::None: break;
    }
    return py::none();
}

// Builds a message such as "DID.NAME takes a text (str), not 5". The repr may run Python code of
// the value's class, so SetValue calls this before it takes the lock. [[noreturn]] lets the checks
// go on without an else branch.
[[noreturn]] void Refuse(const VPyElement& element, const std::string& key, const std::string& wants,
                         const py::handle& value)
{
    throw py::value_error(element.Info().xmlName + "." + key + " takes " + wants + ", not " +
                          py::repr(value).cast<std::string>());
}

// A Python int in [nLow, nHigh]; bool is no number here.
long long IntIn(const VPyElement& element, const std::string& key, const py::handle& value, long long nLow,
                long long nHigh, const std::string& wants)
{
    // Python's bool is a subclass of int, so True would pass the first test and be stored as 1.
    if (!PyLong_Check(value.ptr()) || PyBool_Check(value.ptr())) Refuse(element, key, wants, value);
    int overflow = 0;
    // A number too big for long long sets overflow and gives -1 without raising an exception. For
    // 2**64 that -1 would lie inside the range of Int, so the flag has to be tested as well as the
    // range. 4294967296 does fit long long and is caught by nHigh.
    const long long n = PyLong_AsLongLongAndOverflow(value.ptr(), &overflow);
    if (overflow || n < nLow || n > nHigh) Refuse(element, key, wants, value);
    return n;
}

// Each kind goes the same way: check the type, convert, then lock and store. A refused value thus
// leaves the model as it was, and the lock is not held while Python code of the value may run.
void SetValue(const VPyElement& element, const std::string& key, const py::object& value)
{
    const VMdxMemberInfo& member = MemberNamed(element, key);
    const VValueKind kind = ValueKindOf(member);
    // Everything is checked and converted before the model is touched.
    switch (kind) {
    case VValueKind::Text: {
        if (!py::isinstance<py::str>(value)) Refuse(element, key, "a text (str)", value);
        // Converted to a text of its own ahead of the lock, then moved into the model. A str that
        // cannot be converted raises here, with nothing changed yet.
        std::wstring text = value.cast<std::wstring>();
        const std::lock_guard<std::mutex> lock(element.pModel->Lock());
        member.pSetText(element.Editable(), std::move(text));
        // Paths and find() go by IDs: a new one makes the table stale.
        const int nIdMember = VModelIndex::FactsOf(element.pElement->GetMdxTag()).nIdMember;
        // A negative number means that the class has no ID, so that is tested before it is used as
        // an index. Members are compared by address, which works because both come from the same
        // schema table. Forget() runs under the lock still held here, before another thread can
        // look up an ID through a view of the old text.
        if (nIdMember >= 0 && &member == &element.Info().members[static_cast<std::size_t>(nIdMember)])
            element.pModel->Forget();
        return;
    }
    case VValueKind::UInt: {
        // The range is that of unsigned int, and long long holds both of its ends, so the cast
        // below loses nothing.
        const long long n = IntIn(element, key, value, 0, UINT_MAX, "an int from 0 to 4294967295");
        const std::lock_guard<std::mutex> lock(element.pModel->Lock());
        member.pSetUInt(element.Editable(), static_cast<unsigned int>(n));
        return;
    }
    case VValueKind::Int: {
        const long long n = IntIn(element, key, value, INT_MIN, INT_MAX, "an int from -2147483648 to 2147483647");
        const std::lock_guard<std::mutex> lock(element.pModel->Lock());
        member.pSetInt(element.Editable(), static_cast<int>(n));
        return;
    }
    case VValueKind::Double: {
        // An int is welcome where a double is stored, so el[...] = 5 works. A bool is an int to
        // Python and is turned away by name.
        if (PyBool_Check(value.ptr()) || !(PyFloat_Check(value.ptr()) || PyLong_Check(value.ptr())))
            Refuse(element, key, "a number (float or int)", value);
        const double d = value.cast<double>();
        const std::lock_guard<std::mutex> lock(element.pModel->Lock());
        member.pSetDouble(element.Editable(), d);
        return;
    }
    case VValueKind::Enum: {
        // The texts are listed first because both refusals below quote them: one for a value that
        // is no str, one for a str that Parse does not know.
        const std::string allowed = "one of " + member.pEnum->ListTexts();
        if (!py::isinstance<py::str>(value)) Refuse(element, key, allowed, value);
        unsigned int nValue = 0;
        if (!member.pEnum->Parse(value.cast<std::wstring>(), nValue)) Refuse(element, key, allowed, value);
        const std::lock_guard<std::mutex> lock(element.pModel->Lock());
        // The index of the text is stored, not the text itself; GetValue turns it back.
        member.pSetUInt(element.Editable(), nValue);
        return;
    }
    case VValueKind::Strings: {
        const std::string wants = "a list of texts (str)";
        // A str is a sequence too, and "ab" would end up as the entries "a" and "b". Hence a list
        // or a tuple is asked for by type.
        if (!py::isinstance<py::list>(value) && !py::isinstance<py::tuple>(value)) Refuse(element, key, wants, value);
        // All entries are converted into this vector first. If the third of five is no str, the
        // call raises while the model still has its old list.
        std::vector<std::wstring> texts;
        for (const py::handle& entry : value) {
            if (!py::isinstance<py::str>(entry)) Refuse(element, key, wants, value);
            texts.push_back(entry.cast<std::wstring>());
        }
        const std::lock_guard<std::mutex> lock(element.pModel->Lock());
        NOrvaneSharedUtil::VContainerYAWString& strings = *member.pMakeStrings(element.Editable());
        // The new texts replace the old ones, they are not added to them. An empty list leaves no
        // entries.
        strings.Clear();
        for (std::wstring& text : texts) strings.Add(NOrvaneSharedUtil::VYAWString(std::move(text)));
        return;
    }
    case VValueKind::Texts:
    case VValueKind::Presence:
    case VValueKind::None: break;
    }
    // Reached by the kinds that can be read but have no setter here: lists of texts held by a
    // collection, and wrappers reported as present.
    throw py::value_error(element.Info().xmlName + "." + key + " is read only here");
}

// Returns a finished list, so the lock is free again before the caller sees the first child. The
// caller may then read and set members while going through it.
py::list Children(const VPyElement& element, const py::object& tag)
{
    const std::string* pWanted = nullptr;
    std::string wanted;
    if (!tag.is_none()) {
        // Converted before the lock is taken, as a tag that is no text raises here. pWanted stays
        // null when no tag was given, which keeps "all children" apart from an empty tag.
        wanted = tag.cast<std::string>();
        pWanted = &wanted;
    }
    py::list children;
    const std::lock_guard<std::mutex> lock(element.pModel->Lock());
    VPyModel& model = *element.pModel;
    const std::uint32_t nSelf = model.NumberOf(element.pElement);
    // An element that the table does not know has no number to start from, and the walk below
    // would index with kNoObject.
    if (nSelf == NMdx40Tool::kNoObject) return children;
    for (std::uint32_t n = model.FirstChild(nSelf); n != NMdx40Tool::kNoObject; n = model.NextSibling(n))
        if (!pWanted || model.Index().Kind(n) == *pWanted) children.append(py::cast(ElementAt(element.pModel, n)));
    return children;
}

// Takes the place from the positions recorded while reading. Where they have none, the line can
// still come from the element itself, but the column has no second source and is None. A script
// can thus meet a line without a column.
py::object Position(const VPyElement& element, bool line)
{
    const NMDX40::VMdxSourcePosition* pPosition = element.pModel->Session().Read().positions.Find(element.pElement);
    if (pPosition) return LineOrNone(line ? pPosition->nLine : pPosition->nColumn);
    return line ? LineOrNone(element.pElement->GetSourceLine()) : py::none();
}

// Builds the path from the table as it stands now, so an ID set since reading shows up in it. An
// element that the table does not know gives an empty text. Call with Lock() held.
std::string PathOf(const VModelPtr& pModel, const VMdxElement* pElement)
{
    const std::uint32_t n = pModel->NumberOf(pElement);
    return n == NMdx40Tool::kNoObject ? std::string() : pModel->Index().Path(n);
}

// "Name(field=value, ...)", the repr of a record.
std::string ReprOf(const char* pName, const std::vector<std::pair<const char*, py::object>>& fields)
{
    std::string text = std::string(pName) + "(";
    for (std::size_t n = 0; n < fields.size(); ++n)
        text += (n ? ", " : "") + std::string(fields[n].first) + "=" + py::repr(fields[n].second).cast<std::string>();
    return text + ")";
}

// Made up of Python objects alone and tied to no session, since a failed read leaves none behind.
// Line and column are plain objects because they hold an int or None.
struct VPyError {
    py::str file;
    py::object line, column;
    py::str message;
};

// The element is a Python Element or None. As an Element shares its model, keeping the record
// keeps the model alive as well.
struct VPyFilledIn {
    py::object element;
    py::str path, member, value;
    py::object line, column;
};

// Built the same way: texts are copies, and the element, where there is one, keeps the model
// alive.
struct VPyFinding {
    py::object element;
    py::str file, kind, path, message;
    py::object line, column;
};

// Makes Python objects, so the GIL must be held. The order of the errors is kept.
py::list ErrorsOf(const std::vector<NTools::VDiagnostic>& errors)
{
    py::list list;
    for (const NTools::VDiagnostic& error : errors)
        list.append(py::cast(
            VPyError{Text(error.file), LineOrNone(error.line), LineOrNone(error.column), Text(error.message)}));
    return list;
}

// Turns the result of a read into a pair: (model, []) on success, (None, errors) otherwise. Both
// readers call it after their unlocked block, because it makes Python objects. The session is
// moved into the model, which is its owner from then on.
py::tuple Handed(NRoMDXApi::VSessionRead read)
{
    // Tested first, so that running out of memory does not pass for a faulty document. pybind11
    // turns the exception into a MemoryError.
    if (read.outOfMemory) throw std::bad_alloc();
    if (!read.pSession) return py::make_tuple(py::none(), ErrorsOf(read.errors));
    return py::make_tuple(std::make_shared<VPyModel>(std::move(read.pSession)), py::list());
}

// Wraps a pointer taken from a finding or a filled-in record. It is compared with the table before
// an Element is made of it, so a null or unknown pointer gives None. Call with Lock() held.
py::object ElementOrNone(const VModelPtr& pModel, const VMdxElement* pElement)
{
    if (!pElement || pModel->NumberOf(pElement) == NMdx40Tool::kNoObject) return py::none();
    return py::cast(VPyElement{pModel, pElement});
}

} // namespace

// The record classes are registered here, which py::cast needs before it can hand one to Python.
// Functions whose names begin with an underscore are called by the package, which does the
// argument checks.
PYBIND11_MODULE(_romdx, module)
{
    module.doc() = "The compiled part of romdx; use the package romdx.";

    py::class_<VPyError>(module, "Error", "One error of a document that could not be read.")
        .def_readonly("file", &VPyError::file, "The document, as named to read() or read_bytes().")
        .def_readonly("line", &VPyError::line, "Its line (from 1), or None when it has no place.")
        .def_readonly("column", &VPyError::column, "Its column (from 1, in characters), or None.")
        .def_readonly("message", &VPyError::message, "What is wrong.")
        .def(
            "__str__",
            [](const VPyError& error) {
                // Kept as Python texts: a file name may hold what UTF-8 cannot (os.fsdecode's escapes).
                if (error.line.is_none()) return py::str("{}: {}").format(error.file, error.message);
                return py::str("{}:{}:{}: {}").format(error.file, error.line, error.column, error.message);
            },
            "'file:line:column: message', as the converter prints it.")
        .def("__repr__", [](const VPyError& error) {
            return ReprOf(
                "Error",
                {{"file", error.file}, {"line", error.line}, {"column", error.column}, {"message", error.message}});
        });

    py::class_<VPyFilledIn>(module, "FilledIn", "A mandatory member that lenient reading did not find and filled in.")
        .def_readonly("element", &VPyFilledIn::element, "The Element that lacks it.")
        .def_readonly("path", &VPyFilledIn::path, "The path of that element (Element.path).")
        .def_readonly("member", &VPyFilledIn::member,
                      "The member's XML name ('DID_TYPE'; 'text()' for the element's own text).")
        .def_readonly("value", &VPyFilledIn::value,
                      "What stands in its place ('IDENTIFICATION', '0'; '' for an empty text).")
        .def_readonly("line", &VPyFilledIn::line, "The line of the element (from 1), or None.")
        .def_readonly("column", &VPyFilledIn::column, "The column of the element (from 1), or None.")
        .def("__repr__", [](const VPyFilledIn& filled) {
            // The element is left out, as its path already says which one it is.
            return ReprOf("FilledIn", {{"path", filled.path},
                                       {"member", filled.member},
                                       {"value", filled.value},
                                       {"line", filled.line},
                                       {"column", filled.column}});
        });

    py::class_<VPyFinding>(
        module, "Finding",
        "One finding of check(): what the MDX 3.0 document cannot carry, a reference to no ID, a member filled in.")
        .def_readonly("element", &VPyFinding::element, "The Element it is about, or None.")
        .def_readonly("file", &VPyFinding::file, "The document's name (Model.name).")
        .def_readonly("kind", &VPyFinding::kind,
                      "Its kind: 'comment-dropped', 'dangling-reference', 'mandatory-member-missing', ...")
        .def_readonly("path", &VPyFinding::path,
                      "Where, as the converter names it: 'MDX › ECU_DATA › DATA_IDENTIFIERS › DID[ID=did_1]'.")
        .def_readonly("message", &VPyFinding::message, "What the finding says.")
        .def_readonly("line", &VPyFinding::line, "The line in the input (from 1), or None.")
        .def_readonly("column", &VPyFinding::column, "The column in the input (from 1), or None.")
        .def(
            "__str__",
            [](const VPyFinding& finding) {
                // The place grows by what is known: "a.mdx", then "a.mdx:12", then "a.mdx:12:5".
                // Line and column are tested apart, because a finding may have the one without the
                // other.
                py::str where = finding.file;
                if (!finding.line.is_none()) where = py::str("{}:{}").format(where, finding.line);
                if (!finding.column.is_none()) where = py::str("{}:{}").format(where, finding.column);
                return py::str("{}: warning: {}: {} [{}]").format(where, finding.path, finding.message, finding.kind);
            },
            "The converter's warning line: 'file:line:column: warning: path: message [kind]'.")
        .def("__repr__", [](const VPyFinding& finding) {
            return ReprOf("Finding", {{"kind", finding.kind},
                                      {"path", finding.path},
                                      {"message", finding.message},
                                      {"line", finding.line},
                                      {"column", finding.column}});
        });

    py::class_<VPyElement>(module, "Element",
                           "One object of a model: the root, a DID, a SUB_FIELD, ... Every class of the model is an\n"
                           "Element; what it holds follows from the model's tables (el.keys()). Value members are\n"
                           "read and set by their XML name: el['NAME'], el['NAME'] = 'x'.")
        .def_property_readonly(
            "tag", [](const VPyElement& element) { return element.Info().xmlName; },
            "Its element name: 'DID', 'SUB_FIELD', 'MDX' for the root.")
        .def_property_readonly(
            "id",
            [](const VPyElement& element) -> py::object {
                // Which member is the ID depends on the class; a negative number means that it has
                // none. That is answered before the lock is taken, since it does not depend on the
                // model's content.
                const int nMember = VModelIndex::FactsOf(element.pElement->GetMdxTag()).nIdMember;
                if (nMember < 0) return py::none();
                const VMdxMemberInfo& member = element.Info().members[static_cast<std::size_t>(nMember)];
                const std::lock_guard<std::mutex> lock(element.pModel->Lock());
                if (!member.IsPresent(*element.pElement)) return py::none();
                return Wide(member.pGetText(*element.pElement));
            },
            "Its ID attribute, or None when it has none.")
        .def_property_readonly(
            "comment",
            [](const VPyElement& element) -> py::object {
                const std::lock_guard<std::mutex> lock(element.pModel->Lock());
                // The comment may be kept on another object than the element itself; the class's
                // table says which one, so the owner is asked and not the element.
                const VMdxElement& owner = element.Info().MarkupOwner(*element.pElement);
                if (!owner.HasComment()) return py::none();
                return Wide(owner.GetComment());
            },
            "The comment before its element, or None (the root's is the file comment).")
        .def_property_readonly(
            "line", [](const VPyElement& element) { return Position(element, true); },
            "The line where its element starts (from 1), or None when it was not read.")
        .def_property_readonly(
            "column", [](const VPyElement& element) { return Position(element, false); },
            "The column where its element starts (from 1, in characters), or None.")
        .def_property_readonly(
            "parent",
            [](const VPyElement& element) -> py::object {
                // One lock covers both lookups, so the number and the table it is used with belong
                // together.
                const std::lock_guard<std::mutex> lock(element.pModel->Lock());
                const std::uint32_t n = element.pModel->NumberOf(element.pElement);
                if (n == NMdx40Tool::kNoObject) return py::none();
                // Has no number of its own to give for the root, hence the second test: without it
                // ElementAt would be called with kNoObject.
                const std::uint32_t nParent = element.pModel->Index().At(n).nParent;
                if (nParent == NMdx40Tool::kNoObject) return py::none();
                return py::cast(ElementAt(element.pModel, nParent));
            },
            "The object that holds it (collections are not objects), or None for the root.")
        .def_property_readonly(
            "path",
            [](const VPyElement& element) {
                const std::lock_guard<std::mutex> lock(element.pModel->Lock());
                return Text(PathOf(element.pModel, element.pElement));
            },
            "Its path, as the converter's findings name it: 'MDX › ECU_DATA › DATA_IDENTIFIERS › DID[ID=did_1] › SUB_FIELD[2]'.")
        .def("children", &Children, py::arg("tag") = py::none(),
             "The objects it holds, in document order; with tag only those of that element name ('DID').")
        .def(
            "keys", [](const VPyElement& element) { return Keys(element.Info()); },
            "The names of its value members in table order (what el[...] takes).")
        .def("__getitem__", &GetValue, py::arg("name"),
             "The value member by its XML name: a str, int, float, the enumeration's text, a list of str,\n"
             "True for an empty wrapper that is there; None when the optional member is absent. KeyError\n"
             "for a name the class has not.")
        .def("__setitem__", &SetValue, py::arg("name"), py::arg("value"),
             "Sets a value member, checked against the model's tables: a str for a text, an int in range for\n"
             "a number, one of the enumeration's texts, a list of str for a list. ValueError names what it takes.")
        .def(
            "__iter__", [](const VPyElement& element) { return py::iter(Children(element, py::none())); },
            "Iterates children().")
        .def("__eq__",
             [](const VPyElement& a, const py::object& b) {
                 // Each access makes a new Element, so el.parent is el.parent does not hold, while
                 // == compares the model objects by address. Anything that is no Element compares
                 // unequal and does not raise. The hash below uses the same address, as equal
                 // objects must hash alike to work in a dict or set.
                 return py::isinstance<VPyElement>(b) && b.cast<const VPyElement&>().pElement == a.pElement;
             })
        .def("__hash__", [](const VPyElement& element) { return std::hash<const void*>()(element.pElement); })
        .def("__repr__", [](const VPyElement& element) {
            std::string text = "<Element " + element.Info().xmlName;
            const int nMember = VModelIndex::FactsOf(element.pElement->GetMdxTag()).nIdMember;
            if (nMember >= 0) {
                const VMdxMemberInfo& member = element.Info().members[static_cast<std::size_t>(nMember)];
                if (member.IsPresent(*element.pElement))
                    text += " id=" + py::repr(Wide(member.pGetText(*element.pElement))).cast<std::string>();
            }
            const py::object line = Position(element, true);
            if (!line.is_none()) text += " line " + py::str(line).cast<std::string>();
            return text + ">";
        });

    // Held by shared_ptr, the same pointer type that an Element keeps. The methods that make
    // Elements take the VModelPtr, so they can pass a share of the model on.
    py::class_<VPyModel, VModelPtr>(module, "Model",
                                    "A model read from an MDX 4.0 document (romdx.read, romdx.read_bytes).")
        .def_property_readonly(
            "name", [](VPyModel& model) { return Text(model.Session().Name()); },
            "The document's name: the path given to read(), the name given to read_bytes().")
        .def_property_readonly(
            "root",
            [](const VModelPtr& pModel) {
                // Taken straight from the session, so asking for the root does not build the
                // table.
                return VPyElement{pModel, &pModel->Session().Model()};
            },
            "The root element, MDX.")
        .def(
            "find",
            [](const VModelPtr& pModel, const std::wstring& id) -> py::object {
                // Covers the lookup and ElementAt together: a number is good for the table it came
                // from, and a new ID set in between would have that table rebuilt.
                const std::lock_guard<std::mutex> lock(pModel->Lock());
                const std::uint32_t n = pModel->FindId(id);
                if (n == NMdx40Tool::kNoObject) return py::none();
                return py::cast(ElementAt(pModel, n));
            },
            py::arg("id"), "The first element in document order whose ID is id, or None.")
        .def_property_readonly(
            "filled_in",
            [](const VModelPtr& pModel) {
                py::list list;
                // Needed by ElementOrNone and PathOf, which may build the table. The path is
                // worked out now and follows later ID changes, while value and position come from
                // the record of the reading.
                const std::lock_guard<std::mutex> lock(pModel->Lock());
                for (const NMDX40::VMdxFilledMember& filled : pModel->Session().Read().filledIn)
                    list.append(py::cast(VPyFilledIn{ElementOrNone(pModel, filled.pElement),
                                                     Text(PathOf(pModel, filled.pElement)), Text(filled.member),
                                                     Text(filled.value), LineOrNone(filled.position.nLine),
                                                     LineOrNone(filled.position.nColumn)}));
                return list;
            },
            "What lenient reading filled in, in document order: FilledIn records (empty after strict reading).")
        .def("__repr__",
             [](VPyModel& model) {
                 return "<Model " + py::repr(Text(model.Session().Name())).cast<std::string>() + ">";
             })
        .def("_to_mdx30",
             [](VPyModel& model, int layout) {
                 // Declared outside the block so that the bytes outlive it: they are written
                 // without the GIL, and the Python object is made once it is held again.
                 std::string bytes;
                 {
                     // The GIL goes before the lock is taken, and as locals die in reverse order,
                     // the lock goes before the GIL comes back. Keep this order in the blocks
                     // below too. Other methods wait for the lock with the GIL in hand; a thread
                     // that held the lock while waiting for the GIL would block them and itself
                     // for good.
                     const py::gil_scoped_release unlocked;
                     const std::lock_guard<std::mutex> lock(model.Lock());
                     bytes = model.Session().Document(layout);
                 }
                 return py::bytes(bytes);
             })
        .def("_write_mdx30",
             [](VPyModel& model, const std::string& path, int layout) {
                 // Plain C++ data, filled without the GIL and turned into Python objects after the
                 // block.
                 NRoMDXApi::VFileWrite written;
                 {
                     const py::gil_scoped_release unlocked;
                     const std::lock_guard<std::mutex> lock(model.Lock());
                     written = model.Session().WriteFile(path, layout);
                 }
                 py::list warnings;
                 for (const std::string& warning : written.outcome.warnings) warnings.append(Text(warning));
                 // The package receives the outcome as a tuple and not as an exception: result
                 // code, elements, bytes, reason, warnings. Changing the order means changing the
                 // caller.
                 return py::make_tuple(written.nResult, written.outcome.nElements, written.outcome.nBytes,
                                       Text(written.outcome.reason), warnings);
             })
        .def("_write_mdx40",
             [](VPyModel& model, const std::string& path) {
                 // Spans the whole body, as nothing in it touches Python. The result is converted
                 // after the lambda has returned, when lock and GIL are back in their former
                 // state. The path is taken as UTF-8, whatever the platform's own encoding.
                 const py::gil_scoped_release unlocked;
                 const std::lock_guard<std::mutex> lock(model.Lock());
                 return NMDX40::VMdx40XmlWriter().WriteFile(model.Session().Model(), std::filesystem::u8path(path));
             })
        .def("_findings",
             [](const VModelPtr& pModel) {
                 // Collected in two steps: the check runs without the GIL, then the records are
                 // made with it. The findings are copied out in between because the two steps
                 // cannot share one block.
                 std::vector<NTools::VPlacedFinding> findings;
                 {
                     const py::gil_scoped_release unlocked;
                     const std::lock_guard<std::mutex> lock(pModel->Lock());
                     findings = pModel->Session().Findings();
                 }
                 py::list list;
                 // The first lock ended with its block, so it is taken again for the table
                 // lookups. Another thread may have had the model in the meantime, which is why
                 // ElementOrNone looks each pointer up instead of wrapping it directly.
                 const std::lock_guard<std::mutex> lock(pModel->Lock());
                 for (const NTools::VPlacedFinding& placed : findings)
                     list.append(
                         py::cast(VPyFinding{ElementOrNone(pModel, placed.finding.pElement), Text(placed.where.file),
                                             Text(NRoMDX30Writer::FindingKindName(placed.finding.kind)),
                                             Text(placed.finding.path), Text(placed.finding.message),
                                             LineOrNone(placed.where.line), LineOrNone(placed.where.column)}));
                 return list;
             })
        .def("_findings_json",
             [](VPyModel& model) {
                 const std::lock_guard<std::mutex> lock(model.Lock());
                 return Text(model.Session().FindingsJson());
             })
        .def("_summary_json",
             [](VPyModel& model, bool ids) {
                 // Held until the text is complete, because the summary is written from the
                 // model's shared table and not from a copy.
                 const std::lock_guard<std::mutex> lock(model.Lock());
                 const VModelIndex& index = model.Index();
                 std::ostringstream out;
                 NMdx40Tool::WriteSummaryJson(out, model.Session().Name(), NMdx40Tool::Summarize(index), index, ids,
                                              "");
                 return Text(out.str());
             })
        .def("_compare_json", [](VPyModel& oldModel, VPyModel& newModel, bool comments) {
            std::string json;
            {
                const py::gil_scoped_release unlocked;
                // Deferred, so that neither mutex is taken yet and both can be taken in one step
                // below.
                std::unique_lock<std::mutex> oldLock(oldModel.Lock(), std::defer_lock);
                std::unique_lock<std::mutex> newLock(newModel.Lock(), std::defer_lock);
                // Comparing a model with itself must lock its mutex once, as a second lock from
                // the same thread is undefined. newLock then owns nothing and unlocks nothing. For
                // two models std::lock takes both without risk of a deadlock, even if another
                // thread compares the same pair the other way round.
                if (&oldModel == &newModel)
                    oldLock.lock();
                else
                    std::lock(oldLock, newLock);
                // Tables of their own: the comparison's are not to be shared with another thread's.
                const VModelIndex oldIndex(oldModel.Session().Model());
                const VModelIndex newIndex(newModel.Session().Model());
                NMdx40Tool::VCompareOptions options;
                options.comments = comments;
                // Compare finds the changes, and PlaceDifferences then adds the lines to that same
                // result. It has to run before the JSON is written, or the places would not be in
                // it.
                NMdx40Tool::VComparison comparison = NMdx40Tool::Compare(oldIndex, newIndex, options);
                // Each change with its lines in both files, as mdx40 compare gives them.
                NMdx40Tool::PlaceDifferences(comparison, oldIndex, oldModel.Session().Read().positions, newIndex,
                                             newModel.Session().Read().positions);
                std::ostringstream out;
                NMdx40Tool::WriteComparisonJson(
                    out, {oldModel.Session().Name(), newModel.Session().Name(), oldIndex, newIndex}, comparison);
                // Copied out while both locks are held; the Python text is made after the block,
                // when the GIL is back.
                json = out.str();
            }
            return Text(json);
        });

    module.def("_read_file", [](const std::string& path, bool strict) {
        // Declared outside the block, as reading runs without the GIL and Handed needs it. No lock
        // is involved: the session is new, and no other thread can know it yet.
        NRoMDXApi::VSessionRead read;
        {
            const py::gil_scoped_release unlocked;
            NRoMDXApi::VReadOptions options;
            options.strict = strict;
            read = NRoMDXApi::VModelSession::ReadFile(path, options);
        }
        return Handed(std::move(read));
    });
    module.def("_read_bytes", [](const py::buffer& data, const std::string& name, bool strict) {
        // Holds the buffer for the whole call, so its memory stays put while the GIL is released.
        // It is declared before the unlocked block and so given back after it, with the GIL held.
        const py::buffer_info info = data.request();
        // One dimension of one-byte items makes info.size the number of bytes. An array of 4-byte
        // ints would report its items instead, and the read would stop at a quarter of the data.
        if (info.ndim != 1 || info.itemsize != 1) throw py::value_error("read_bytes takes bytes");
        NRoMDXApi::VSessionRead read;
        {
            const py::gil_scoped_release unlocked;
            NRoMDXApi::VReadOptions options;
            options.strict = strict;
            read = NRoMDXApi::VModelSession::ReadBuffer(static_cast<const char*>(info.ptr),
                                                        static_cast<std::size_t>(info.size), name, options);
        }
        return Handed(std::move(read));
    });
    module.def("_layout", [](const std::string& name) { return NRoMDXApi::LayoutByName(name); });
}
