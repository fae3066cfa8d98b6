/*
 * Writes a control range as an element without attributes that holds its two limits.
 */
#include "writers/ecudata/VControlRangeWriter.h"

namespace NRoMDX30Writer {

void VControlRangeWriter::Write(const NMDX40::VControlRange& range) const
{
    WriteCommonElement(range, NoAttributes, [this, &range] { WriteBody(range); });
}

void VControlRangeWriter::WriteBody(const NMDX40::VControlRange& range) const
{
    // Minimum comes before maximum, and both are written unconditionally.
    WriteDoubleChild(L"MIN_CONTROL_VALUE", range.GetMinControlValue());
    WriteDoubleChild(L"MAX_CONTROL_VALUE", range.GetMaxControlValue());
}

} // namespace NRoMDX30Writer
