/*
 * Writes a date given by year and week number; both children are written without a presence test.
 */
#include "writers/administration/VDateWeekWriter.h"

namespace NRoMDX30Writer {

void VDateWeekWriter::Write(const NMDX40::VDateWeek& week) const
{
    WriteCommonElement(week, NoAttributes, [this, &week] { WriteBody(week); });
}

void VDateWeekWriter::WriteBody(const NMDX40::VDateWeek& week) const
{
    WriteTextChild(L"YEAR", week.GetYear());
    WriteTextChild(L"WEEK", week.GetWeek());
}

} // namespace NRoMDX30Writer
