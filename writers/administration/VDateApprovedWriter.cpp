#include "writers/administration/VDateApprovedWriter.h"

namespace NRoMDX30Writer {

void VDateApprovedWriter::Write(const NMDX40::VDateApproved& element) const
{
    WriteCommonElement(element, NoAttributes, [&] { WriteBody(element); });
}

void VDateApprovedWriter::WriteBody(const NMDX40::VDateApproved& element) const
{
    WriteTextChild(L"YEAR", element.GetYear());
    WriteEnumChild(
        L"MONTH", element.GetMonth(), 13,
        [](unsigned int value) { return NMDX40::VEnumMapper::Instance().GetMonthStr(value); },
        L"Invalid Enum Value : 'Month' of type 'Month'");
    WriteTextChild(L"DAY", element.GetDay());
}

} // namespace NRoMDX30Writer
