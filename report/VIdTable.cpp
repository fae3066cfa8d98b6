#include "report/VIdTable.h"

namespace NRoMDX30Writer {
namespace NReport {

namespace {

constexpr std::size_t kFirstCapacity = 1024;  // a power of two, as every capacity

// FNV-1a over the code units: IDs are short, and this is cheap for them.
constexpr std::uint32_t kHashStart = 2166136261u;
inline std::uint32_t HashStep(std::uint32_t hash, wchar_t c) { return (hash ^ static_cast<std::uint32_t>(c)) * 16777619u; }

std::uint32_t Hash(std::wstring_view id)
{
    std::uint32_t hash = kHashStart;
    for (const wchar_t c : id) hash = HashStep(hash, c);
    return hash;
}

} // namespace

// The slot holding `id`, or the free slot where it belongs.
std::size_t VIdTable::Find(std::wstring_view id, std::uint32_t nHash) const
{
    const std::size_t nMask = mSlots.size() - 1;
    std::size_t n = nHash & nMask;
    for (;; n = (n + 1) & nMask) {
        const VSlot& slot = mSlots[n];
        if (!slot.pId) return n;
        if (slot.nHash == nHash && std::wstring_view(slot.pId, slot.nLength & ~kDuplicate) == id) return n;
    }
}

void VIdTable::Reserve(std::size_t nCount)
{
    std::size_t nCapacity = kFirstCapacity;
    while (nCapacity < 2 * nCount) nCapacity *= 2;
    if (nCapacity > mSlots.size()) Grow(nCapacity);
}

void VIdTable::Grow(std::size_t nCapacity)
{
    std::vector<VSlot> old;
    old.swap(mSlots);
    mSlots.resize(nCapacity);
    for (const VSlot& slot : old)
        if (slot.pId) mSlots[Find(std::wstring_view(slot.pId, slot.nLength & ~kDuplicate), slot.nHash)] = slot;
}

bool VIdTable::Add(const wchar_t* pId)
{
    // At most half full, so that probes stay short.
    if (2 * (mUsed + 1) > mSlots.size()) Grow(mSlots.empty() ? kFirstCapacity : 2 * mSlots.size());
    std::uint32_t nHash = kHashStart;
    const wchar_t* p = pId;
    for (; *p != L'\0'; ++p) nHash = HashStep(nHash, *p);
    const std::wstring_view id(pId, static_cast<std::size_t>(p - pId));
    VSlot& slot = mSlots[Find(id, nHash)];
    if (slot.pId) {
        slot.nLength |= kDuplicate;
        return false;
    }
    slot.pId = pId;
    slot.nLength = static_cast<std::uint32_t>(id.size());
    slot.nHash = nHash;
    ++mUsed;
    return true;
}

bool VIdTable::Contains(std::wstring_view id) const
{
    return !mSlots.empty() && mSlots[Find(id, Hash(id))].pId != nullptr;
}

bool VIdTable::IsDuplicate(std::wstring_view id) const
{
    if (mSlots.empty()) return false;
    const VSlot& slot = mSlots[Find(id, Hash(id))];
    return slot.pId && (slot.nLength & kDuplicate) != 0;
}

} // namespace NReport
} // namespace NRoMDX30Writer
