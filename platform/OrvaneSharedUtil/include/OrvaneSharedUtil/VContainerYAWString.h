#pragma once
#include "OrvaneSharedUtil/VYAWString.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace NOrvaneSharedUtil {

// An ordered list of wide strings, read by index.
class ORVANESHAREDUTIL_API VContainerYAWString {
public:
    VContainerYAWString() = default;
    VContainerYAWString(std::initializer_list<const wchar_t*> entries);

    // Number of entries.
    std::size_t GetCount() const noexcept { return mEntries.size(); }
    // The entry at nIndex (0 <= nIndex < GetCount()).
    const VYAWString& GetAt(std::size_t nIndex) const { return mEntries.at(nIndex); }

    // Appends one entry at the end.
    void Add(VYAWString entry);
    void Clear() noexcept { mEntries.clear(); }

private:
    std::vector<VYAWString> mEntries;
};

} // namespace NOrvaneSharedUtil
