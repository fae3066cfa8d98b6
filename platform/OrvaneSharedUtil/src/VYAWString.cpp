/*
 * Constructors and append for the wide string and its ordered list.
 */
#include "OrvaneSharedUtil/VContainerYAWString.h"

#include <utility>

namespace NOrvaneSharedUtil {

// Null becomes an empty text, because a std::wstring must not be built from a null pointer.
VYAWString::VYAWString(const wchar_t* pText) : mText(pText ? pText : L"") {}
VYAWString::VYAWString(std::wstring text) : mText(std::move(text)) {}

VContainerYAWString::VContainerYAWString(std::initializer_list<const wchar_t*> entries)
{
    mEntries.reserve(entries.size());
    for (const wchar_t* pEntry : entries) mEntries.emplace_back(pEntry);
}

void VContainerYAWString::Add(VYAWString entry) { mEntries.push_back(std::move(entry)); }

} // namespace NOrvaneSharedUtil
