#pragma once
#include <cstddef>

namespace NOrvaneUtil {

// Where the serializer puts the document's bytes: the open output file, or a
// memory buffer in tests. Write reports false when the bytes did not all go out.
class IByteSink {
public:
    virtual ~IByteSink() = default;
    virtual bool Write(const char* pBytes, std::size_t nBytes) = 0;
};

} // namespace NOrvaneUtil
