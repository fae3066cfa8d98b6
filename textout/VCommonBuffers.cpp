#include "textout/VCommonBuffers.h"

#include "textout/TextConvAssert.h"

#include <cstdint>
#include <cstdlib>
#include <new>

namespace NOrvaneUtil {
namespace NBuffers {

namespace {

std::size_t GrownCapacity(std::size_t oldCapacity, std::size_t size)
{
    const std::size_t doubled = oldCapacity > SIZE_MAX / 2 ? SIZE_MAX : oldCapacity * 2;
    return size > doubled ? size : doubled;
}

// Reallocates [pStart, pEnd) to hold at least `size` elements, keeping the
// contents; on failure the old buffer is left as it was and std::bad_alloc thrown.
template <typename T>
T* Grow(T*& pStart, T*& pEnd, std::size_t size)
{
    TEXTCONV_ASSERT(pEnd >= pStart);
    const std::size_t capacity = static_cast<std::size_t>(pEnd - pStart);
    if (capacity >= size) {
        return pStart;
    }
    const std::size_t newCapacity = GrownCapacity(capacity, size);
    if (newCapacity > SIZE_MAX / sizeof(T)) {
        throw std::bad_alloc();
    }
    void* pNew = std::realloc(pStart, newCapacity * sizeof(T));
    if (pNew == nullptr) {
        throw std::bad_alloc();
    }
    pStart = static_cast<T*>(pNew);
    pEnd = pStart + newCapacity;
    return pStart;
}

} // namespace

char* VCommonBuffers::GetCharBuffer(std::size_t size)
{
    return Grow(mpCharBufferStart, mpCharBufferEnd, size);
}

wchar_t* VCommonBuffers::GetWideBuffer(std::size_t size)
{
    return Grow(mpWideBufferStart, mpWideBufferEnd, size);
}

VCommonBuffers::~VCommonBuffers()
{
    std::free(mpCharBufferStart);
    std::free(mpWideBufferStart);
}

IBuffers& GetCommonBuffers()
{
    // One set per thread: writes on several threads convert at the same time.
    thread_local VCommonBuffers buffers;
    return buffers;
}

} // namespace NBuffers
} // namespace NOrvaneUtil
