#include "writers/dtc/VPossibleCauseWriter.h"

namespace NRoMDX30Writer {

void VPossibleCauseWriter::Write(const NMDX40::VPossibleCause& element) const
{
    WriteCommonElement(element, NoAttributes, [&] { WriteBody(element); });
}

void VPossibleCauseWriter::WriteBody(const NMDX40::VPossibleCause& element) const
{
    WriteTextChild(L"DESCRIPTION", element.GetDescription());
    if (element.HasTest()) WriteTextChild(L"TEST", element.GetTest());
    if (element.HasRepair()) WriteTextChild(L"REPAIR", element.GetRepair());
}

} // namespace NRoMDX30Writer
