#include "writers/ecudata/VNumericRangesWriter.h"

#include "writers/ecudata/VControlRangeWriter.h"
#include "writers/ecudata/VReadRangeWriter.h"
#include "writers/ecudata/VWriteRangeWriter.h"

namespace NRoMDX30Writer {

// No comment or processing instructions of its own; the ranges inside carry theirs.
void VNumericRangesWriter::Write(const NMDX40::VNumericRanges& ranges) const
{
    if (!ranges.HasReadRange() && !ranges.HasWriteRange() && !ranges.HasControlRange()) {
        LeaveOutElement(ranges, "it has no read, write or control ranges", NoAttributes);
        return;
    }
    WritePlainElement(ranges, NoAttributes, false, [this, &ranges] { WriteBody(ranges); });
}

// Grouped by kind: all read ranges, then all write ranges, then all control ranges.
void VNumericRangesWriter::WriteBody(const NMDX40::VNumericRanges& ranges) const
{
    if (ranges.HasReadRange()) {
        const VReadRangeWriter writer;
        WriteMembers(ranges.ReadRange(), [&writer](const NMDX40::VReadRange& range) { writer.Write(range); });
    }
    if (ranges.HasWriteRange()) {
        const VWriteRangeWriter writer;
        WriteMembers(ranges.WriteRange(), [&writer](const NMDX40::VWriteRange& range) { writer.Write(range); });
    }
    if (ranges.HasControlRange()) {
        const VControlRangeWriter writer;
        WriteMembers(ranges.ControlRange(), [&writer](const NMDX40::VControlRange& range) { writer.Write(range); });
    }
}

} // namespace NRoMDX30Writer
