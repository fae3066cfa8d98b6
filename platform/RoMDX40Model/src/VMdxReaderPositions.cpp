#include "VMdxReaderPositions.h"

#include <algorithm>
#include <cstring>

namespace NMDX40 {
namespace NReader {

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

unsigned int VSourceIndex::LineOfObject(const char* p)
{
    if (!Contains(p)) return 0;
    const std::uint32_t nOffset = static_cast<std::uint32_t>(p - mpBase);
    if (mnLineCursor > 0 && mNewlines[mnLineCursor - 1] >= nOffset) {
        return static_cast<unsigned int>(std::lower_bound(mNewlines.begin(), mNewlines.end(), nOffset) - mNewlines.begin()) + 1;
    }
    while (mnLineCursor < mNewlines.size() && mNewlines[mnLineCursor] < nOffset) ++mnLineCursor;
    return static_cast<unsigned int>(mnLineCursor) + 1;
}

VMdxSourcePosition VSourceIndex::PositionOf(const char* pAt)
{
    VMdxSourcePosition position;
    const std::uint32_t nOffset = static_cast<std::uint32_t>(pAt - mpBase);
    const auto found = std::lower_bound(mNewlines.begin(), mNewlines.end(), nOffset);
    position.nLine = static_cast<unsigned int>(found - mNewlines.begin()) + 1;
    // The parser writes terminators into the buffer, but only over ASCII
    // delimiters, so counting the characters of the line still works.
    const char* p = found == mNewlines.begin() ? mpBase : mpBase + *(found - 1) + 1;
    unsigned int nColumn = 1;
    for (; p < pAt; ++p)
        if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) ++nColumn;
    position.nColumn = nColumn;
    return position;
}

} // namespace NReader
} // namespace NMDX40
