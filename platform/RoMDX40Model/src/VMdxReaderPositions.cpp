/*
 * Translates byte addresses in the input buffer into line and column numbers. One pass records the
 * offsets of the line feeds; a line is then found by counting those before an offset, and a column
 * by counting characters from a known point on that line. Two cursors move forward only, one for
 * lines and one for columns, and requests behind them are answered without moving them back.
 */
#include "VMdxReaderPositions.h"

#include <algorithm>
#include <cstring>

namespace NMDX40 {
namespace NReader {

namespace {

constexpr std::uint32_t kCheckpointSpacing = 64 * 1024;

// Characters are counted by their first bytes. The parser writes terminators
// into the buffer, but only over ASCII delimiters, so this still holds there.
unsigned int CountCharacters(const char* p, const char* pEnd)
{
    // A UTF-8 continuation byte has the form 10xxxxxx and is not counted, so the two bytes C3 A9
    // make one character.
    unsigned int n = 0;
    for (; p < pEnd; ++p) n += (static_cast<unsigned char>(*p) & 0xC0) != 0x80;
    return n;
}

} // namespace

void VSourceIndex::IndexLines()
{
    mNewlines.reserve(mnSize / 32);
    const char* p = mpBase;
    const char* const pEnd = mpBase + mnSize;
    while (p < pEnd) {
        const void* pFound = std::memchr(p, '\n', static_cast<std::size_t>(pEnd - p));
        if (!pFound) break;
        p = static_cast<const char*>(pFound);
        mNewlines.push_back(static_cast<std::uint32_t>(p - mpBase));
        ++p;
    }
}

std::size_t VSourceIndex::LineIndexOf(std::uint32_t nOffset)
{
    // With line feeds at 4 and 9, offset 9 gives index 1, as a line feed belongs to the line it
    // ends, and offset 10 gives index 2.
    if (mnLineCursor > 0 && mNewlines[mnLineCursor - 1] >= nOffset)
        return static_cast<std::size_t>(std::lower_bound(mNewlines.begin(), mNewlines.end(), nOffset) - mNewlines.begin());
    while (mnLineCursor < mNewlines.size() && mNewlines[mnLineCursor] < nOffset) ++mnLineCursor;
    return mnLineCursor;
}

unsigned int VSourceIndex::LineOf(const char* p)
{
    if (!Contains(p)) return 0;
    return static_cast<unsigned int>(LineIndexOf(static_cast<std::uint32_t>(p - mpBase))) + 1;
}

unsigned int VSourceIndex::CountOn(std::uint32_t nFrom, unsigned int nColumn, std::uint32_t nTo)
{
    while (nFrom < nTo) {
        // The next multiple of the spacing strictly after nFrom: 70000 leads to 131072.
        const std::uint32_t nNext = (nFrom / kCheckpointSpacing + 1) * kCheckpointSpacing;
        const std::uint32_t nStop = std::min(nNext, nTo);
        nColumn += CountCharacters(mpBase + nFrom, mpBase + nStop);
        nFrom = nStop;
        if (nFrom == nNext && (mCheckpoints.empty() || mCheckpoints.back().nOffset < nFrom))
            mCheckpoints.push_back({nFrom, nColumn});
    }
    return nColumn;
}

VMdxSourcePosition VSourceIndex::PositionOf(const char* pAt)
{
    const std::uint32_t nOffset = static_cast<std::uint32_t>(pAt - mpBase);
    const std::size_t nLine = LineIndexOf(nOffset);
    const std::uint32_t nLineStart = LineStart(nLine);
    VMdxSourcePosition position;
    position.nLine = static_cast<unsigned int>(nLine) + 1;
    if (nOffset >= mnCursor) {
        // The cursor's column holds only for its own line; on a later line counting starts at the
        // line's first byte, and the bytes skipped leave no checkpoints.
        const bool sameLine = nLine == mnCursorLine;
        const unsigned int nColumn = CountOn(sameLine ? mnCursor : nLineStart, sameLine ? mnCursorColumn : 1, nOffset);
        mnCursor = nOffset;
        mnCursorLine = nLine;
        mnCursorColumn = nColumn;
        position.nColumn = nColumn;
        return position;
    }
    // Behind the cursor: from the last checkpoint before it, when that is on its line.
    std::uint32_t nFrom = nLineStart;
    unsigned int nColumn = 1;
    const auto after = std::upper_bound(mCheckpoints.begin(), mCheckpoints.end(), nOffset,
                                        [](std::uint32_t n, const VCheckpoint& checkpoint) { return n < checkpoint.nOffset; });
    // A checkpoint before the line start has a column of an earlier line. On a line that starts at
    // 0, offset 140000 is counted from the checkpoint at 131072, if there is one, over 8928 bytes.
    if (after != mCheckpoints.begin() && (after - 1)->nOffset > nLineStart) {
        nFrom = (after - 1)->nOffset;
        nColumn = (after - 1)->nColumn;
    }
    position.nColumn = nColumn + CountCharacters(mpBase + nFrom, pAt);
    return position;
}

} // namespace NReader
} // namespace NMDX40
