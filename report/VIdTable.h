#pragma once
// The IDs a document carries. A large model holds hundreds of thousands of
// them and the report must stay cheap next to writing the document, so this
// is a flat table of 16-byte slots with open addressing over the model's own
// texts, not a table of nodes.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace NRoMDX30Writer {
namespace NReport {

class VIdTable {
public:
    // Room for nCount IDs without growing.
    void Reserve(std::size_t nCount);
    // Counts one more writing of the zero-terminated `pId`, which must outlive
    // the table; returns false when it was written before.
    bool Add(const wchar_t* pId);
    bool Contains(std::wstring_view id) const;
    // Whether `id` is written more than once.
    bool IsDuplicate(std::wstring_view id) const;

private:
    struct VSlot {
        const wchar_t* pId = nullptr;  // null: free
        std::uint32_t nLength = 0;     // the top bit marks an ID written more than once
        std::uint32_t nHash = 0;
    };
    static constexpr std::uint32_t kDuplicate = 0x80000000u;

    std::size_t Find(std::wstring_view id, std::uint32_t nHash) const;
    void Grow(std::size_t nCapacity);

    std::vector<VSlot> mSlots;
    std::size_t mUsed = 0;
};

} // namespace NReport
} // namespace NRoMDX30Writer
