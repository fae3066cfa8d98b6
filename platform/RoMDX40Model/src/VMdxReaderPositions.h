#pragma once
// Places in the input: the line and column of a byte of the buffer being read.
// Places are mostly asked for in document order, so a cursor remembers the
// last one and the next is counted on from there; a place behind the cursor
// is counted from the nearest checkpoint the cursor left on its way. Every
// byte is thus counted about once, however many places a long line holds.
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
    // The line of p (0 outside the buffer).
    unsigned int LineOf(const char* p);
    // Line and column (characters, from 1) of p, which is in the buffer.
    VMdxSourcePosition PositionOf(const char* p);

private:
    struct VCheckpoint {
        std::uint32_t nOffset;
        unsigned int nColumn;
    };
    // The number of line feeds before nOffset.
    std::size_t LineIndexOf(std::uint32_t nOffset);
    std::uint32_t LineStart(std::size_t nLineIndex) const { return nLineIndex == 0 ? 0 : mNewlines[nLineIndex - 1] + 1; }
    // Counts the characters from nFrom (at column nColumn) to nTo, leaving checkpoints on the way.
    unsigned int CountOn(std::uint32_t nFrom, unsigned int nColumn, std::uint32_t nTo);

    const char* mpBase;
    std::size_t mnSize;
    std::vector<std::uint32_t> mNewlines; // offsets of the line feeds of the input
    std::size_t mnLineCursor = 0;         // line index of the last line asked for
    // The furthest place counted: its offset, line index and column.
    std::uint32_t mnCursor = 0;
    std::size_t mnCursorLine = 0;
    unsigned int mnCursorColumn = 1;
    std::vector<VCheckpoint> mCheckpoints; // in offset order, one per kCheckpointSpacing bytes counted
};

} // namespace NReader
} // namespace NMDX40
