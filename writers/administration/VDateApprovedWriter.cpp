/*
 * Writes an approval date as year, month and day, using the body template it shares with the
 * ordinary date.
 */
#include "writers/administration/VDateApprovedWriter.h"

#include "writers/administration/DateElement.h"

namespace NRoMDX30Writer {

void VDateApprovedWriter::Write(const NMDX40::VDateApproved& date) const
{
    WriteCommonElement(date, NoAttributes, [this, &date] { WriteBody(date); });
}

void VDateApprovedWriter::WriteBody(const NMDX40::VDateApproved& date) const { WriteDateBody(date); }

} // namespace NRoMDX30Writer
