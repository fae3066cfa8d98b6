#pragma once
// The IDs a document carries. A large model holds hundreds of thousands of
// them and the report must stay cheap next to writing the document, so this
// is a flat table of 16-byte slots with open addressing over the model's own
// texts, not a table of nodes. IDs are taken in batches: reading the texts of
// several IDs one after the other lets the processor wait for them together.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace NRoMDX30Writer {
namespace NReport {

class VIdTable {
public:
    // One more writing of the zero-terminated `pId`, which must outlive the
    // table. It is counted at the latest by the next call of Flush.
    void Add(const wchar_t* pId)
    {
        mBatch[mBatchSize++] = pId;
        if (mBatchSize == kBatchSize) Flush();
    }
    // Counts the IDs added since the last call.
    void Flush();

    // Among the IDs counted so far.
    bool Contains(std::wstring_view id) const;
    // Whether `id` is counted more than once.
    bool IsDuplicate(std::wstring_view id) const;
    // Whether any ID is counted more than once.
    bool HasDuplicates() const { return mHasDuplicates; }

private:
    struct VSlot {
        const wchar_t* pId = nullptr;  // null: free
        std::uint32_t nLength = 0;     // the top bit marks an ID written more than once
        std::uint32_t nHash = 0;
    };
    static constexpr std::uint32_t kDuplicate = 0x80000000u;
    static constexpr std::size_t kBatchSize = 64;

    std::size_t Find(std::wstring_view id, std::uint32_t nHash) const;
    void Grow(std::size_t nCapacity);

    std::vector<VSlot> mSlots;
    std::size_t mUsed = 0;
    bool mHasDuplicates = false;
    const wchar_t* mBatch[kBatchSize] = {};
    std::size_t mBatchSize = 0;
};

} // namespace NReport
} // namespace NRoMDX30Writer
