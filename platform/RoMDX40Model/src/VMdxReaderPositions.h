#pragma once
// Places in the input: the line and column of a byte of the buffer being read.
#include "RoMDX40Model/VMdxReader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace NMDX40 {
namespace NReader {

class VSourceIndex {
public:
    VSourceIndex(const char* pBase, std::size_t nSize) : mpBase(pBase), mnSize(nSize) {}

    // Finds the line ends; call once before any place is asked for.
    void IndexLines();
    bool Contains(const char* p) const { return p >= mpBase && p <= mpBase + mnSize; }
    // The line of an object's element (0 outside the buffer). Objects are met
    // in document order, so the line cursor only moves forward.
    unsigned int LineOfObject(const char* p);
    // Line and column (characters, from 1) of p, which is in the buffer.
    VMdxSourcePosition PositionOf(const char* p);

private:
    const char* mpBase;
    std::size_t mnSize;
    std::vector<std::uint32_t> mNewlines; // offsets of the line feeds of the input
    std::size_t mnLineCursor = 0;
};

} // namespace NReader
} // namespace NMDX40
