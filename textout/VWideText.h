#pragma once
#include <cstddef>
#include <cstring>
#include <cwchar>
#include <string>
#include <string_view>

namespace NOrvaneUtil {
namespace NXml {

// The growable wide text that collects a document. The engine makes several
// appends per tag, so they are inline; the storage grows by doubling through
// realloc, which moves large blocks by remapping instead of copying, so a
// growing document does not briefly need its old and its new storage at once.
// The names follow std::wstring so that the escaping routines serve both.
class VWideText {
public:
    VWideText() = default;
    VWideText(const VWideText&) = delete;
    VWideText& operator=(const VWideText&) = delete;
    ~VWideText();

    // pText must not point into this text.
    void append(const wchar_t* pText, std::size_t nUnits)
    {
        if (nUnits > static_cast<std::size_t>(mpCapacityEnd - mpEnd)) Grow(nUnits);
        // memcpy, not wmemcpy: the C library's wmemcpy is a wrapper around it.
        if (nUnits != 0) std::memcpy(mpEnd, pText, nUnits * sizeof(wchar_t));
        mpEnd += nUnits;
    }
    void append(const wchar_t* pText) { append(pText, std::wcslen(pText)); }
    void append(const std::wstring& text) { append(text.data(), text.size()); }
    void append(std::wstring_view text) { append(text.data(), text.size()); }
    void push_back(wchar_t c)
    {
        if (mpEnd == mpCapacityEnd) Grow(1);
        *mpEnd++ = c;
    }

    // Empties the text; its storage is kept for the next document.
    void clear() noexcept { mpEnd = mpStart; }

    const wchar_t* data() const noexcept { return mpStart; }
    std::size_t size() const noexcept { return static_cast<std::size_t>(mpEnd - mpStart); }
    std::size_t capacity() const noexcept { return static_cast<std::size_t>(mpCapacityEnd - mpStart); }
    bool empty() const noexcept { return mpEnd == mpStart; }
    std::wstring_view view() const noexcept { return std::wstring_view(mpStart, size()); }

private:
    // Makes room for nUnits more; throws std::bad_alloc when it cannot.
    void Grow(std::size_t nUnits);

    wchar_t* mpStart = nullptr;
    wchar_t* mpEnd = nullptr;
    wchar_t* mpCapacityEnd = nullptr;
};

} // namespace NXml
} // namespace NOrvaneUtil
