#include "writers/administration/VDateWeekWriter.h"

namespace NRoMDX30Writer {

void VDateWeekWriter::Write(const NMDX40::VDateWeek& element) const
{
    WriteCommonElement(element, NoAttributes, [&] { WriteBody(element); });
}

void VDateWeekWriter::WriteBody(const NMDX40::VDateWeek& element) const
{
    WriteTextChild(L"YEAR", element.GetYear());
    WriteTextChild(L"WEEK", element.GetWeek());
}

} // namespace NRoMDX30Writer
