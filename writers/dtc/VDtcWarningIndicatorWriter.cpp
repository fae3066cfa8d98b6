#include "writers/dtc/VDtcWarningIndicatorWriter.h"

namespace NRoMDX30Writer {

void VDtcWarningIndicatorWriter::Write(const NMDX40::VDtcWarningIndicator& element) const
{
    WriteCommonElement(
        element, [&] { WriteAttribute(L"ID", element.GetId()); }, [&] { WriteBody(element); });
}

void VDtcWarningIndicatorWriter::WriteBody(const NMDX40::VDtcWarningIndicator& element) const
{
    WriteTextChild(L"NAME", element.GetName());
    if (element.HasDescription()) WriteTextChild(L"DESCRIPTION", element.GetDescription());
}

} // namespace NRoMDX30Writer
