#include "writers/administration/VDateWriter.h"

namespace NRoMDX30Writer {

void VDateWriter::Write(const NMDX40::VDate& element) const
{
    WriteCommonElement(element, NoAttributes, [&] { WriteBody(element); });
}

void VDateWriter::WriteBody(const NMDX40::VDate& element) const
{
    WriteTextChild(L"YEAR", element.GetYear());
    WriteEnumChild(
        L"MONTH", element.GetMonth(), 13,
        [](unsigned int value) { return NMDX40::VEnumMapper::Instance().GetMonthStr(value); },
        L"Invalid Enum Value : 'Month' of type 'Month'");
    WriteTextChild(L"DAY", element.GetDay());
}

} // namespace NRoMDX30Writer
