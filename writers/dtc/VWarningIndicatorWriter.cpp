/*
 * Writes a warning indicator as base-member text with a WARN_REF attribute that is written
 * unconditionally.
 */
#include "writers/dtc/VWarningIndicatorWriter.h"

namespace NRoMDX30Writer {

void VWarningIndicatorWriter::Write(const NMDX40::VWarningIndicator& indicator) const
{
    WriteObjectTextElement(
        indicator, [&indicator] { WriteAttribute(L"WARN_REF", indicator.GetWarnRef()); }, indicator.GetBaseMember());
}

} // namespace NRoMDX30Writer
