/*
 * Writes a date as year, month and day, using the body template it shares with approval dates.
 */
#include "writers/administration/VDateWriter.h"

#include "writers/administration/DateElement.h"

namespace NRoMDX30Writer {

void VDateWriter::Write(const NMDX40::VDate& date) const
{
    WriteCommonElement(date, NoAttributes, [this, &date] { WriteBody(date); });
}

void VDateWriter::WriteBody(const NMDX40::VDate& date) const { WriteDateBody(date); }

} // namespace NRoMDX30Writer
