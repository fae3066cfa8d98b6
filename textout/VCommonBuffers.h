#pragma once
#include <cstddef>

namespace NOrvaneUtil {

// Growable scratch buffers shared by the text conversion. What a buffer holds
// is valid only until the next request for it.
class IBuffers {
public:
    // The start of a byte buffer of at least `size` bytes (null when `size` is 0
    // and nothing was allocated yet). Throws std::bad_alloc when it cannot grow.
    virtual char* GetCharBuffer(std::size_t size) = 0;
    // The same for wide characters; `size` counts wide characters.
    virtual wchar_t* GetWideBuffer(std::size_t size) = 0;
    virtual ~IBuffers() = default;
};

namespace NBuffers {

// Buffers that grow by doubling (at least to the size asked for) and never
// shrink, so repeated documents of similar size allocate nothing new.
class VCommonBuffers : public IBuffers {
public:
    VCommonBuffers() = default;
    VCommonBuffers(const VCommonBuffers&) = delete;
    VCommonBuffers& operator=(const VCommonBuffers&) = delete;

    char* GetCharBuffer(std::size_t size) override;
    wchar_t* GetWideBuffer(std::size_t size) override;
    ~VCommonBuffers() override;

    std::size_t GetCharCapacity() const { return static_cast<std::size_t>(mpCharBufferEnd - mpCharBufferStart); }
    std::size_t GetWideCapacity() const { return static_cast<std::size_t>(mpWideBufferEnd - mpWideBufferStart); }

private:
    char* mpCharBufferStart = nullptr;
    char* mpCharBufferEnd = nullptr;
    wchar_t* mpWideBufferStart = nullptr;
    wchar_t* mpWideBufferEnd = nullptr;
};

// The calling thread's instance used by the text conversion; it lives until the thread ends.
IBuffers& GetCommonBuffers();

} // namespace NBuffers
} // namespace NOrvaneUtil
