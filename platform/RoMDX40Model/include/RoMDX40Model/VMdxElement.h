#pragma once
// The core of the MDX 4.0 model: the element base, processing instructions,
// collections and their iterator, the shared mixins and the choice interfaces.
// The concrete classes are generated from the tables in defs/ (see MdxModel.h).
#include "RoMDX40Model/RoMDX40ModelExport.h"

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace NMDX40 {

enum class VMdxTagEnum : unsigned int;

// Access to an absent optional part is a caller error; it throws instead of
// reading through a null pointer.
[[noreturn]] ROMDX40MODEL_API void ThrowAbsent(const char* pWhat);

// Deleting a model object deletes the objects it owns. Done recursively, a
// deep model (FIELDs nested 200,000 levels deep) would overflow the stack.
// Every owned object is therefore deleted through DeleteDeferred: the
// outermost deletion on a thread deletes at once, and the deletions it causes
// wait in a list that it then works off, so the stack stays flat whatever the depth.
ROMDX40MODEL_API void DeleteDeferred(void* pObject, void (*pDelete)(void*)) noexcept;

template <class T>
struct VDeferredDelete {
    void operator()(T* pObject) const noexcept
    {
        if (pObject) DeleteDeferred(pObject, [](void* p) { delete static_cast<T*>(p); });
    }
};

// How the model holds the objects it owns.
template <class T>
using VOwnedPtr = std::unique_ptr<T, VDeferredDelete<T>>;

template <class T, class TDelete>
const T& DerefPart(const std::unique_ptr<T, TDelete>& pPart, const char* pWhat)
{
    if (!pPart) ThrowAbsent(pWhat);
    return *pPart;
}

// Iterates a collection in model order. Compared with a fresh End() before each step.
template <class T>
class VExternalIterator {
    using Slot = std::conditional_t<std::is_class<T>::value && !std::is_same<T, std::wstring>::value,
                                    VOwnedPtr<T>, T>;

public:
    VExternalIterator() = default;
    explicit VExternalIterator(const Slot* pSlot) : mpSlot(pSlot) {}

    const T& operator*() const { return Deref(*mpSlot); }
    const T* operator->() const { return &Deref(*mpSlot); }
    VExternalIterator& operator++() { ++mpSlot; return *this; }
    bool operator!=(const VExternalIterator& other) const { return mpSlot != other.mpSlot; }
    bool operator==(const VExternalIterator& other) const { return mpSlot == other.mpSlot; }

private:
    static const T& Deref(const VOwnedPtr<T>& slot) { return *slot; }
    static const T& Deref(const T& slot) { return slot; }

    const Slot* mpSlot = nullptr;
};

// A model text: a copy of the text it was given, held in the same slabs as
// the model's objects, so that the texts of a model lie together in the order
// they were set, and dying with the model costs them nothing but a count.
class ROMDX40MODEL_API VText {
public:
    VText() noexcept = default;
    VText(const VText&) = delete;
    VText& operator=(const VText&) = delete;
    VText(VText&& other) noexcept : mpText(other.mpText), mnUnits(other.mnUnits)
    {
        other.mpText = nullptr;
        other.mnUnits = 0;
    }
    VText& operator=(VText&& other) noexcept
    {
        if (this != &other) {
            Clear();
            mpText = other.mpText;
            mnUnits = other.mnUnits;
            other.mpText = nullptr;
            other.mnUnits = 0;
        }
        return *this;
    }
    ~VText()
    {
        if (mpText) Release();
    }

    // Zero-terminated, never null.
    const wchar_t* c_str() const noexcept { return mpText ? mpText : L""; }
    std::size_t size() const noexcept { return mnUnits; }
    bool empty() const noexcept { return mnUnits == 0; }
    // pText may point into this text.
    void Assign(const wchar_t* pText, std::size_t nUnits);
    void Assign(const std::wstring& text) { Assign(text.data(), text.size()); }
    // For a text written in place, without a copy of it elsewhere (a reader
    // decoding a large value): makes the text nUnits units long, their values
    // unset, and returns them for the caller to write; Shorten then cuts it
    // to what was written.
    wchar_t* Prepare(std::size_t nUnits);
    // Keeps the first nUnits units (no more than size()). Where that leaves
    // half the text's memory or more unused, the text moves to a block of
    // its size.
    void Shorten(std::size_t nUnits);
    void Clear() noexcept
    {
        if (mpText) Release();
    }

private:
    void Release() noexcept;

    wchar_t* mpText = nullptr;
    std::size_t mnUnits = 0;
};

class ROMDX40MODEL_API VProcessingInstruction {
public:
    VProcessingInstruction(std::wstring name, std::wstring content)
        : mName(std::move(name)), mContent(std::move(content)) {}
    const wchar_t* GetName() const noexcept { return mName.c_str(); }
    const wchar_t* GetContent() const noexcept { return mContent.c_str(); }

private:
    std::wstring mName;
    std::wstring mContent;
};

// The processing instructions of one element, in document order.
class ROMDX40MODEL_API VProcessingInstructionCollection {
public:
    using VExternalIterator = NMDX40::VExternalIterator<VProcessingInstruction>;

    VExternalIterator Begin() const { return VExternalIterator(mItems.data()); }
    VExternalIterator End() const { return VExternalIterator(mItems.data() + mItems.size()); }
    VExternalIterator begin() const { return Begin(); }
    VExternalIterator end() const { return End(); }
    bool IsEmpty() const noexcept { return mItems.empty(); }
    std::size_t Count() const noexcept { return mItems.size(); }

    VProcessingInstruction& Add(std::wstring name, std::wstring content)
    {
        auto pItem = std::make_unique<VProcessingInstruction>(std::move(name), std::move(content));
        mItems.push_back(VOwnedPtr<VProcessingInstruction>(pItem.release()));
        return *mItems.back();
    }

private:
    std::vector<VOwnedPtr<VProcessingInstruction>> mItems;
};

// Every model object and every collection: a tag, an optional comment and
// processing instructions.
class ROMDX40MODEL_API VMdxElement {
public:
    virtual ~VMdxElement();

    // Model objects are made by the hundred thousand and die together with
    // their model: they come from large slabs, one bump of a pointer each,
    // and a slab goes back to the heap when its last object is deleted.
    static void* operator new(std::size_t nBytes);
    static void operator delete(void* pObject, std::size_t nBytes) noexcept;
    // Placement stays available to code that builds objects in its own memory.
    static void* operator new(std::size_t, void* pPlace) noexcept { return pPlace; }
    static void operator delete(void*, void*) noexcept {}

    VMdxTagEnum GetMdxTag() const noexcept { return mTag; }

    // The comment text (empty when there is none; never null).
    virtual const wchar_t* GetComment() const;
    virtual bool HasComment() const;
    // Removes the comment; HasComment answers false afterwards.
    virtual void ClearComment();
    virtual const VProcessingInstructionCollection& ProcessingInstructionCollection() const;

    // Building.
    void SetComment(std::wstring comment);
    VProcessingInstructionCollection& EditProcessingInstructions();

    // Where the object was read from (line 0: built in code).
    unsigned int GetSourceLine() const noexcept { return mSourceLine; }
    void SetSourceLine(unsigned int nLine) noexcept { mSourceLine = nLine; }

protected:
    explicit VMdxElement(VMdxTagEnum tag) noexcept : mTag(tag) {}
    VMdxElement(const VMdxElement&) = delete;
    VMdxElement& operator=(const VMdxElement&) = delete;

private:
    // Few objects have a comment or processing instructions: they are held
    // apart, made on the first one, so that every other object is 48 bytes
    // smaller.
    struct VMarkup {
        // A moved-in comment, not a VText copy: setting it back takes no
        // memory, so it can be given back in a destructor (Write lends the
        // root's); clearing it keeps its storage for that.
        std::wstring comment;
        VProcessingInstructionCollection processingInstructions;
    };
    VMarkup& Markup();

    VMdxTagEnum mTag;
    bool mHasComment = false;
    unsigned int mSourceLine = 0;
    std::unique_ptr<VMarkup> mpMarkup;
};

// A model collection: an element of its own, holding members in model order.
// Members of a class type are owned through pointers, so a collection of a
// choice interface can hold any of its alternatives.
template <class T>
class VMdxCollection : public VMdxElement {
    static constexpr bool kByPointer = std::is_class<T>::value && !std::is_same<T, std::wstring>::value;
    using Slot = std::conditional_t<kByPointer, VOwnedPtr<T>, T>;

public:
    using VExternalIterator = NMDX40::VExternalIterator<T>;
    using value_type = T;

    VExternalIterator Begin() const { return VExternalIterator(mItems.data()); }
    VExternalIterator End() const { return VExternalIterator(mItems.data() + mItems.size()); }
    VExternalIterator begin() const { return Begin(); }
    VExternalIterator end() const { return End(); }
    bool IsEmpty() const noexcept { return mItems.empty(); }
    std::size_t Count() const noexcept { return mItems.size(); }
    const T& At(std::size_t nIndex) const { return Item(nIndex); }

    // Appends a new member of class U (T itself by default) and returns it.
    template <class U = T>
    U& Add()
    {
        static_assert(kByPointer, "use Add(value) for collections of values");
        auto pItem = std::make_unique<U>();
        U& item = *pItem;
        mItems.push_back(VOwnedPtr<T>(static_cast<T*>(pItem.release())));
        return item;
    }
    // Appends a member that was built elsewhere.
    template <class U>
    U& Add(std::unique_ptr<U> pItem)
    {
        static_assert(kByPointer, "use Add(value) for collections of values");
        U& item = *pItem;
        mItems.push_back(VOwnedPtr<T>(static_cast<T*>(pItem.release())));
        return item;
    }
    // Appends a value (collections of texts).
    template <class V, class = std::enable_if_t<!kByPointer && std::is_constructible<T, V&&>::value>>
    T& Add(V&& value)
    {
        mItems.emplace_back(std::forward<V>(value));
        return mItems.back();
    }
    void Reserve(std::size_t nCount) { mItems.reserve(nCount); }

protected:
    explicit VMdxCollection(VMdxTagEnum tag) noexcept : VMdxElement(tag) {}

private:
    const T& Item(std::size_t nIndex) const
    {
        if (nIndex >= mItems.size()) throw std::out_of_range("collection index");
        if constexpr (kByPointer) return *mItems[nIndex]; else return mItems[nIndex];
    }

    std::vector<Slot> mItems;
};

// The identifier part shared by referenceable model objects.
class ROMDX40MODEL_API VReferenceable {
public:
    virtual ~VReferenceable();
    bool HasId() const noexcept { return mHasId; }
    const wchar_t* GetId() const noexcept { return mId.c_str(); }
    void SetId(std::wstring id) { mId.Assign(id); mHasId = true; }
    void SetId(VText&& id) { mId = std::move(id); mHasId = true; }
    void ClearId() { mId.Clear(); mHasId = false; }

private:
    bool mHasId = false;
    VText mId;
};

// What DIDs and routines share: number, audience, and the name, short name and
// description, which are virtual.
class ROMDX40MODEL_API VInstance {
public:
    virtual ~VInstance();

    unsigned int GetNumber() const noexcept { return mNumber; }
    bool HasAudience() const noexcept { return mHasAudience; }
    const wchar_t* GetAudience() const noexcept { return mAudience.c_str(); }

    virtual const wchar_t* GetName() const;
    virtual bool HasShortname() const;
    virtual const wchar_t* GetShortname() const;
    virtual bool HasDescription() const;
    virtual const wchar_t* GetDescription() const;

    void SetNumber(unsigned int nNumber) noexcept { mNumber = nNumber; }
    void SetAudience(std::wstring audience) { mAudience.Assign(audience); mHasAudience = true; }
    void SetAudience(VText&& audience) { mAudience = std::move(audience); mHasAudience = true; }
    void ClearAudience() { mAudience.Clear(); mHasAudience = false; }
    void SetName(std::wstring name) { mName.Assign(name); }
    void SetName(VText&& name) { mName = std::move(name); }
    void SetShortname(std::wstring shortname) { mShortname.Assign(shortname); mHasShortname = true; }
    void SetShortname(VText&& shortname) { mShortname = std::move(shortname); mHasShortname = true; }
    void ClearShortname() { mShortname.Clear(); mHasShortname = false; }
    void SetDescription(std::wstring description) { mDescription.Assign(description); mHasDescription = true; }
    void SetDescription(VText&& description) { mDescription = std::move(description); mHasDescription = true; }
    void ClearDescription() { mDescription.Clear(); mHasDescription = false; }

private:
    unsigned int mNumber = 0;
    bool mHasAudience = false;
    bool mHasShortname = false;
    bool mHasDescription = false;
    VText mAudience;
    VText mName;
    VText mShortname;
    VText mDescription;
};

// Choice interfaces: one test per alternative. An alternative's class answers
// true to its own test; a class may be more than one alternative.
class ROMDX40MODEL_API IDateDateWeekChoice {
public:
    virtual ~IDateDateWeekChoice();
    virtual bool IsDate() const { return false; }
    virtual bool IsDateWeek() const { return false; }
};

class ROMDX40MODEL_API IDepValueDepRangeChoice {
public:
    virtual ~IDepValueDepRangeChoice();
    virtual bool IsDepValue() const { return false; }
    virtual bool IsDepRange() const { return false; }
};

class ROMDX40MODEL_API ITableFieldChoice {
public:
    virtual ~ITableFieldChoice();
    virtual bool IsTable() const { return false; }
    virtual bool IsField() const { return false; }
};

class ROMDX40MODEL_API IParameterTypeChoice {
public:
    virtual ~IParameterTypeChoice();
    virtual bool IsNumericParameters() const { return false; }
    virtual bool IsEnumeratedParameters() const { return false; }
    virtual bool IsAsciiParameters() const { return false; }
    virtual bool IsBcdParameters() const { return false; }
};

} // namespace NMDX40
