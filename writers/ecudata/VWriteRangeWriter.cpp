/*
 * Writes a write range in the common element form without attributes: two double children, minimum
 * first, neither of them optional nor compared with the other.
 */
#include "writers/ecudata/VWriteRangeWriter.h"

namespace NRoMDX30Writer {

void VWriteRangeWriter::Write(const NMDX40::VWriteRange& range) const
{
    WriteCommonElement(range, NoAttributes, [this, &range] { WriteBody(range); });
}

void VWriteRangeWriter::WriteBody(const NMDX40::VWriteRange& range) const
{
    WriteDoubleChild(L"MIN_WRITE_VALUE", range.GetMinWriteValue());
    WriteDoubleChild(L"MAX_WRITE_VALUE", range.GetMaxWriteValue());
}

} // namespace NRoMDX30Writer
