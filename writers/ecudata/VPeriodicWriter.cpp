/*
 * Writes the periodic access right as a single element; the service and session references go out
 * unconditionally, the security references only when the model has them.
 */
#include "writers/ecudata/VPeriodicWriter.h"

namespace NRoMDX30Writer {

void VPeriodicWriter::Write(const NMDX40::VPeriodic& periodic) const
{
    WriteAttributeOnlyElement(periodic, [&periodic] {
        WriteAttribute(L"SERVICE_REFS", periodic.GetServiceRefs());
        WriteAttribute(L"SESSION_REFS", periodic.GetSessionRefs());
        if (periodic.HasSecurityRefs()) WriteAttribute(L"SECURITY_REFS", periodic.GetSecurityRefs());
    });
}

} // namespace NRoMDX30Writer
