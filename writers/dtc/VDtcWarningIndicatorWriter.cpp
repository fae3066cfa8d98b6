/*
 * Writes one supported warning indicator, with its name and, if present, its description.
 */
#include "writers/dtc/VDtcWarningIndicatorWriter.h"

namespace NRoMDX30Writer {

void VDtcWarningIndicatorWriter::Write(const NMDX40::VDtcWarningIndicator& indicator) const
{
    // The ID has no Has check, unlike that of a status bit, so it is set on every indicator.
    WriteCommonElement(
        indicator, [&indicator] { WriteAttribute(L"ID", indicator.GetId()); }, [this, &indicator] { WriteBody(indicator); });
}

void VDtcWarningIndicatorWriter::WriteBody(const NMDX40::VDtcWarningIndicator& indicator) const
{
    WriteTextChild(L"NAME", indicator.GetName());
    if (indicator.HasDescription()) WriteTextChild(L"DESCRIPTION", indicator.GetDescription());
}

} // namespace NRoMDX30Writer
