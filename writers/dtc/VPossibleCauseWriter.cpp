/*
 * Writes one possible cause of a failure as an element without attributes, for the repair list of
 * VDtcFailureInfoWriter.
 */
#include "writers/dtc/VPossibleCauseWriter.h"

namespace NRoMDX30Writer {

void VPossibleCauseWriter::Write(const NMDX40::VPossibleCause& cause) const
{
    WriteCommonElement(cause, NoAttributes, [this, &cause] { WriteBody(cause); });
}

void VPossibleCauseWriter::WriteBody(const NMDX40::VPossibleCause& cause) const
{
    WriteTextChild(L"DESCRIPTION", cause.GetDescription());
    // The test and the repair are independent, and either may be missing.
    if (cause.HasTest()) WriteTextChild(L"TEST", cause.GetTest());
    if (cause.HasRepair()) WriteTextChild(L"REPAIR", cause.GetRepair());
}

} // namespace NRoMDX30Writer
