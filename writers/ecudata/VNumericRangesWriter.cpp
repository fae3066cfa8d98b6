#include "writers/ecudata/VNumericRangesWriter.h"

#include "writers/ecudata/VControlRangeWriter.h"
#include "writers/ecudata/VReadRangeWriter.h"
#include "writers/ecudata/VWriteRangeWriter.h"

namespace NRoMDX30Writer {

// No comment or processing instructions of its own; the ranges inside carry theirs.
void VNumericRangesWriter::Write(const NMDX40::VNumericRanges& ranges) const
{
    if (!ranges.HasReadRange() && !ranges.HasWriteRange() && !ranges.HasControlRange()) return;
    const wchar_t* pTag = TagOf(ranges);
    VMdxMarkupTokenWriter& tokens = TokenWriter();
    tokens.StartElement(pTag);
    tokens.CloseStartTag(0);
    WriteBody(ranges);
    tokens.EndElement(pTag, 0);
}

// Grouped by kind: all read ranges, then all write ranges, then all control ranges.
void VNumericRangesWriter::WriteBody(const NMDX40::VNumericRanges& ranges) const
{
    if (ranges.HasReadRange()) {
        const VReadRangeWriter writer;
        for (auto it = ranges.ReadRange().Begin(); it != ranges.ReadRange().End(); ++it) writer.Write(*it);
    }
    if (ranges.HasWriteRange()) {
        const VWriteRangeWriter writer;
        for (auto it = ranges.WriteRange().Begin(); it != ranges.WriteRange().End(); ++it) writer.Write(*it);
    }
    if (ranges.HasControlRange()) {
        const VControlRangeWriter writer;
        for (auto it = ranges.ControlRange().Begin(); it != ranges.ControlRange().End(); ++it) writer.Write(*it);
    }
}

} // namespace NRoMDX30Writer
