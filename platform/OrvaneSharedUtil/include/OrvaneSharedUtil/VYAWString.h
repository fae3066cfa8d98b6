#pragma once
#include "OrvaneSharedUtil/OrvaneSharedUtilExport.h"

#include <cstddef>
#include <string>

namespace NOrvaneSharedUtil {

// A wide string as the model library hands out list entries.
class ORVANESHAREDUTIL_API VYAWString {
public:
    VYAWString() = default;
    VYAWString(const wchar_t* pText);
    VYAWString(std::wstring text);

    // The text, zero-terminated; never null.
    const wchar_t* c_str() const noexcept { return mText.c_str(); }
    operator const wchar_t*() const noexcept { return mText.c_str(); }
    std::size_t Length() const noexcept { return mText.size(); }
    bool IsEmpty() const noexcept { return mText.empty(); }
    const std::wstring& Str() const noexcept { return mText; }

    bool operator==(const VYAWString& other) const { return mText == other.mText; }
    bool operator!=(const VYAWString& other) const { return mText != other.mText; }

private:
    std::wstring mText;
};

} // namespace NOrvaneSharedUtil
