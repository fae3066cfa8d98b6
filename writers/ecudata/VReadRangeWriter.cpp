/*
 * Writes a read range in the common element form without attributes: two double children, minimum
 * first, neither of them optional nor compared with the other.
 */
#include "writers/ecudata/VReadRangeWriter.h"

namespace NRoMDX30Writer {

void VReadRangeWriter::Write(const NMDX40::VReadRange& range) const
{
    WriteCommonElement(range, NoAttributes, [this, &range] { WriteBody(range); });
}

void VReadRangeWriter::WriteBody(const NMDX40::VReadRange& range) const
{
    WriteDoubleChild(L"MIN_READ_VALUE", range.GetMinReadValue());
    WriteDoubleChild(L"MAX_READ_VALUE", range.GetMaxReadValue());
}

} // namespace NRoMDX30Writer
