#include "RoMDX40Model/MdxModel.h"

#include "OsMemory.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <cwchar>
#include <string>
#include <unordered_map>
#include <vector>

namespace NMDX40 {

void ThrowAbsent(const char* pWhat)
{
    throw std::logic_error(std::string("model part not present: ") + pWhat);
}

namespace {

struct VPendingDelete {
    void* pObject;
    void (*pDelete)(void*);
};

// The list of the outermost deletion running on this thread, null when none runs.
thread_local std::vector<VPendingDelete>* tpPendingDeletes = nullptr;

} // namespace

void DeleteDeferred(void* pObject, void (*pDelete)(void*)) noexcept
{
    if (tpPendingDeletes) {
        try {
            tpPendingDeletes->push_back({pObject, pDelete});
            return;
        } catch (...) {
            // No memory for the list: delete now, on the stack.
            pDelete(pObject);
            return;
        }
    }
    std::vector<VPendingDelete> pending;
    tpPendingDeletes = &pending;
    pDelete(pObject);
    while (!pending.empty()) {
        const VPendingDelete next = pending.back();
        pending.pop_back();
        next.pDelete(next.pObject);
    }
    tpPendingDeletes = nullptr;
}

namespace {

// Model memory comes in slabs of kSlabBytes, at boundaries of kSlabBytes,
// so that a block finds its slab from its own address and needs no header
// of its own. Slabs are carved from chunks of kSlabsPerChunk, so that the
// alignment costs one slab's worth of address space per chunk, not per slab.
struct VChunk {
    void* pMemory = nullptr; // as operator new gave it
    // Slabs not yet dead, plus one while the chunk still hands slabs out.
    std::atomic<std::size_t> nLive{0};
    char* pNextSlab = nullptr;
    char* pEnd = nullptr;
};

// One slab's header, at its start; blocks follow.
struct VSlab {
    // Blocks alive in the slab, plus one while it is the slab being filled.
    std::atomic<std::size_t> nLive{1};
    char* pNext = nullptr;
    char* pEnd = nullptr;   // of the pages made so far
    char* pLimit = nullptr; // of the slab
    VChunk* pChunk = nullptr;
};

constexpr std::size_t kSlabBytes = 1u << 20;
constexpr std::size_t kSlabsPerChunk = 16;
// Larger blocks come from the heap directly; the sized delete tells them
// apart. Under AddressSanitizer everything does, so that it watches each block.
#if defined(__SANITIZE_ADDRESS__)
#  define ROMDX_MODEL_HEAP_ONLY 1
#elif defined(__has_feature)
#  if __has_feature(address_sanitizer)
#    define ROMDX_MODEL_HEAP_ONLY 1
#  endif
#endif
#if defined(ROMDX_MODEL_HEAP_ONLY)
constexpr std::size_t kLargestSlabObject = 0;
#else
constexpr std::size_t kLargestSlabObject = 16u << 10;
#endif
constexpr std::size_t kObjectAlign = alignof(std::max_align_t);
constexpr std::size_t kSlabHeader = (sizeof(VSlab) + kObjectAlign - 1) / kObjectAlign * kObjectAlign;

struct VSlabs {
    std::mutex mutex;
    VChunk* pChunk = nullptr; // the chunk handing slabs out
};
// A slab's pages are made a step at a time as it fills, each step in one
// call: a fault per page costs several times as much, and a small model
// still takes no more than it uses, give or take a step.
constexpr std::size_t kPagesStep = 64u << 10;

// Never destroyed: a model may outlive static destruction (held by a
// static of the host), and the slab being filled is reachable through it.
VSlabs& Slabs()
{
    static VSlabs* const pSlabs = new VSlabs;
    return *pSlabs;
}

void ReleaseChunk(VChunk* pChunk) noexcept
{
    if (pChunk->nLive.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        ::operator delete(pChunk->pMemory);
        delete pChunk;
    }
}

void ReleaseSlabObject(VSlab* pSlab) noexcept
{
    if (pSlab->nLive.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        VChunk* const pChunk = pSlab->pChunk;
        pSlab->~VSlab();
        // Its pages go back now, not with the last slab of its chunk.
        NOsMemory::Discard(pSlab, kSlabBytes);
        ReleaseChunk(pChunk);
    }
}

// The next slab, from a new chunk when the current one has none left.
// Nothing changes when memory runs out.
VSlab* NewSlab(VSlabs& slabs)
{
    VChunk* pChunk = slabs.pChunk;
    if (!pChunk || pChunk->pNextSlab == pChunk->pEnd) {
        std::unique_ptr<VChunk> pNew(new VChunk);
        // Through operator new, so that a host's replacement sees the model's memory too.
        pNew->pMemory = ::operator new(kSlabsPerChunk * kSlabBytes + kSlabBytes - 1);
        const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(pNew->pMemory) + kSlabBytes - 1) & ~std::uintptr_t{kSlabBytes - 1};
        pNew->pNextSlab = reinterpret_cast<char*>(first);
        pNew->pEnd = pNew->pNextSlab + kSlabsPerChunk * kSlabBytes;
        pNew->nLive.store(kSlabsPerChunk + 1, std::memory_order_relaxed);
        if (pChunk) ReleaseChunk(pChunk); // no longer handing out: its slabs alone keep it
        slabs.pChunk = pChunk = pNew.release();
    }
    char* const pMemory = pChunk->pNextSlab;
    pChunk->pNextSlab += kSlabBytes;
    NOsMemory::Populate(pMemory, kPagesStep);
    VSlab* const pSlab = new (pMemory) VSlab;
    pSlab->pNext = pMemory + kSlabHeader;
    pSlab->pEnd = pMemory + kPagesStep;
    pSlab->pLimit = pMemory + kSlabBytes;
    pSlab->pChunk = pChunk;
    return pSlab;
}

// Makes the slab's pages up to the step that holds pUpTo (within the slab).
void MakePagesUpTo(VSlab& slab, const char* pUpTo) noexcept
{
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(&slab);
    const std::size_t nUpTo = static_cast<std::size_t>(pUpTo - reinterpret_cast<const char*>(&slab));
    char* const pNewEnd = reinterpret_cast<char*>(start + (nUpTo + kPagesStep - 1) / kPagesStep * kPagesStep);
    NOsMemory::Populate(slab.pEnd, static_cast<std::size_t>(pNewEnd - slab.pEnd));
    slab.pEnd = pNewEnd;
}

// A block of nBytes, aligned to nAlign (a power of two up to kObjectAlign),
// from the slabs (from the heap when it is large).
// The slab each thread fills: models read on several threads at once take
// their blocks without a lock; only a new slab is asked of the chunks under
// one. A thread that ends gives its slab up (its blocks alone keep it).
struct VThreadSlab {
    VSlab* pCurrent = nullptr;
    ~VThreadSlab()
    {
        if (pCurrent) ReleaseSlabObject(pCurrent);
    }
};
thread_local VThreadSlab tSlab;

void* SlabAllocate(std::size_t nBytes, std::size_t nAlign)
{
    if (nBytes > kLargestSlabObject) return ::operator new(nBytes);
    VSlab* pSlab = tSlab.pCurrent;
    char* pBlock = nullptr;
    if (pSlab) {
        pBlock = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(pSlab->pNext) + nAlign - 1) & ~(nAlign - 1));
        if (static_cast<std::size_t>(pSlab->pEnd - pBlock) < nBytes) {
            if (static_cast<std::size_t>(pSlab->pLimit - pBlock) >= nBytes) MakePagesUpTo(*pSlab, pBlock + nBytes);
            else pBlock = nullptr;
        }
    }
    if (!pBlock) {
        VSlab* pNew = nullptr;
        {
            VSlabs& slabs = Slabs();
            const std::lock_guard<std::mutex> lock(slabs.mutex);
            pNew = NewSlab(slabs);
        }
        if (pSlab) ReleaseSlabObject(pSlab); // no longer filled: its blocks alone keep it
        tSlab.pCurrent = pSlab = pNew;
        pBlock = pSlab->pNext;
    }
    pSlab->pNext = pBlock + nBytes;
    pSlab->nLive.fetch_add(1, std::memory_order_relaxed);
    return pBlock;
}

// Gives back a block of SlabAllocate; nBytes as it was asked for.
void SlabRelease(void* pBlock, std::size_t nBytes) noexcept
{
    if (nBytes > kLargestSlabObject) {
        ::operator delete(pBlock);
        return;
    }
    ReleaseSlabObject(reinterpret_cast<VSlab*>(reinterpret_cast<std::uintptr_t>(pBlock) & ~std::uintptr_t{kSlabBytes - 1}));
}

} // namespace

void* VMdxElement::operator new(std::size_t nBytes)
{
    return SlabAllocate(nBytes, kObjectAlign);
}

void VMdxElement::operator delete(void* pObject, std::size_t nBytes) noexcept
{
    if (pObject) SlabRelease(pObject, nBytes);
}

void VText::Assign(const wchar_t* pText, std::size_t nUnits)
{
    wchar_t* pNew = nullptr;
    if (nUnits != 0) {
        if (nUnits > (SIZE_MAX / sizeof(wchar_t)) - 1) throw std::bad_alloc();
        pNew = static_cast<wchar_t*>(SlabAllocate((nUnits + 1) * sizeof(wchar_t), alignof(wchar_t)));
        std::memcpy(pNew, pText, nUnits * sizeof(wchar_t));
        pNew[nUnits] = L'\0';
    }
    Clear();
    mpText = pNew;
    mnUnits = nUnits;
}

wchar_t* VText::Prepare(std::size_t nUnits)
{
    Clear();
    if (nUnits == 0) return nullptr;
    if (nUnits > (SIZE_MAX / sizeof(wchar_t)) - 1) throw std::bad_alloc();
    mpText = static_cast<wchar_t*>(SlabAllocate((nUnits + 1) * sizeof(wchar_t), alignof(wchar_t)));
    mpText[nUnits] = L'\0';
    mnUnits = nUnits;
    return mpText;
}

void VText::Shorten(std::size_t nUnits)
{
    if (nUnits >= mnUnits) return;
    // A block is given back by its size: one that would cross between the
    // slabs and the heap moves, as does one mostly unused.
    const bool isLarge = (mnUnits + 1) * sizeof(wchar_t) > kLargestSlabObject;
    const bool staysLarge = (nUnits + 1) * sizeof(wchar_t) > kLargestSlabObject;
    if (2 * nUnits <= mnUnits || isLarge != staysLarge) {
        Assign(mpText, nUnits);
        return;
    }
    mpText[nUnits] = L'\0';
    mnUnits = nUnits;
}

void VText::Release() noexcept
{
    SlabRelease(mpText, (mnUnits + 1) * sizeof(wchar_t));
    mpText = nullptr;
    mnUnits = 0;
}

VMdxElement::~VMdxElement() = default;

const wchar_t* VMdxElement::GetComment() const { return mpMarkup ? mpMarkup->comment.c_str() : L""; }
bool VMdxElement::HasComment() const { return mHasComment; }

void VMdxElement::ClearComment()
{
    if (mpMarkup) mpMarkup->comment.clear();
    mHasComment = false;
}

const VProcessingInstructionCollection& VMdxElement::ProcessingInstructionCollection() const
{
    static const VProcessingInstructionCollection kNone;
    return mpMarkup ? mpMarkup->processingInstructions : kNone;
}

VProcessingInstructionCollection& VMdxElement::EditProcessingInstructions() { return Markup().processingInstructions; }

VMdxElement::VMarkup& VMdxElement::Markup()
{
    if (!mpMarkup) mpMarkup.reset(new VMarkup);
    return *mpMarkup;
}

void VMdxElement::SetComment(std::wstring comment)
{
    Markup().comment = std::move(comment);
    mHasComment = true;
}

VReferenceable::~VReferenceable() = default;

VInstance::~VInstance() = default;
const wchar_t* VInstance::GetName() const { return mName.c_str(); }
bool VInstance::HasShortname() const { return mHasShortname; }
const wchar_t* VInstance::GetShortname() const { return mShortname.c_str(); }
bool VInstance::HasDescription() const { return mHasDescription; }
const wchar_t* VInstance::GetDescription() const { return mDescription.c_str(); }

IDateDateWeekChoice::~IDateDateWeekChoice() = default;
IDepValueDepRangeChoice::~IDepValueDepRangeChoice() = default;
ITableFieldChoice::~ITableFieldChoice() = default;
IParameterTypeChoice::~IParameterTypeChoice() = default;

// Constructors give each object its tag; destructors are defined here, where
// every member class is complete.
#define MDX_COLLECTION(Name, Member) \
    Name::Name() : VMdxCollection<Member>(VMdxTagEnum::Name) {} \
    Name::~Name() = default;
#define MDX_COLLECTION_ALT(Name, Member, Iface, Test, Xml) MDX_COLLECTION(Name, Member)
#define MDX_TEXT_COLLECTION(Name, Entry) MDX_COLLECTION(Name, std::wstring)
#define MDX_CLASS(Name, Kind) \
    Name::Name() : VMdxElement(VMdxTagEnum::Name) {} \
    Name::~Name() = default;
#include "RoMDX40Model/MdxModelNoMembers.h"
#include "RoMDX40Model/defs/Model.def"
#include "RoMDX40Model/MdxModelUndef.h"

namespace {

constexpr std::size_t kTagCount = static_cast<std::size_t>(VMdxTagEnum::TagCount);

// VSubField gives SUB_FIELD: drop the V, upper-case, and put "_" before each
// upper-case letter that follows a lower-case letter or a digit.
std::wstring TagTextOf(const char* pClassName)
{
    std::wstring text;
    const char* p = pClassName + 1;
    char previous = 0;
    for (; *p; previous = *p, ++p) {
        const char c = *p;
        const bool upper = c >= 'A' && c <= 'Z';
        const bool previousLowerOrDigit = (previous >= 'a' && previous <= 'z') || (previous >= '0' && previous <= '9');
        if (upper && previousLowerOrDigit) text += L'_';
        text += static_cast<wchar_t>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return text;
}

struct VTagTable {
    std::array<std::wstring, kTagCount> texts;
    std::unordered_map<std::wstring, VMdxTagEnum> byText;

    VTagTable()
    {
        static const char* const kClassNames[] = {
#define MDX_COLLECTION(Name, Member) #Name,
#define MDX_COLLECTION_ALT(Name, Member, Iface, Test, Xml) #Name,
#define MDX_TEXT_COLLECTION(Name, Entry) #Name,
#define MDX_CLASS(Name, Kind) #Name,
#include "RoMDX40Model/MdxModelNoMembers.h"
#include "RoMDX40Model/defs/Model.def"
#include "RoMDX40Model/MdxModelUndef.h"
        };
        static_assert(sizeof(kClassNames) / sizeof(kClassNames[0]) == kTagCount, "one name per tag");
        for (std::size_t i = 0; i < kTagCount; ++i) {
            texts[i] = TagTextOf(kClassNames[i]);
            byText.emplace(texts[i], static_cast<VMdxTagEnum>(i));
        }
    }
};

const VTagTable& Tags()
{
    static const VTagTable table;
    return table;
}

} // namespace

const wchar_t* VMdxTagEnumMapper::EnumToChar(VMdxTagEnum tag)
{
    const std::size_t index = static_cast<std::size_t>(tag);
    if (index >= kTagCount) return L"";
    return Tags().texts[index].c_str();
}

bool VMdxTagEnumMapper::CharToEnum(const wchar_t* pName, VMdxTagEnum& tag)
{
    if (!pName) return false;
    const auto& byText = Tags().byText;
    const auto found = byText.find(pName);
    if (found == byText.end()) return false;
    tag = found->second;
    return true;
}

} // namespace NMDX40
