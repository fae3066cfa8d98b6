/*
 * Writes the readable access right as a single element; the service and session references go out
 * unconditionally, the security references only when the model has them.
 */
#include "writers/ecudata/VReadableWriter.h"

namespace NRoMDX30Writer {

void VReadableWriter::Write(const NMDX40::VReadable& readable) const
{
    WriteAttributeOnlyElement(readable, [&readable] {
        WriteAttribute(L"SERVICE_REFS", readable.GetServiceRefs());
        WriteAttribute(L"SESSION_REFS", readable.GetSessionRefs());
        if (readable.HasSecurityRefs()) WriteAttribute(L"SECURITY_REFS", readable.GetSecurityRefs());
    });
}

} // namespace NRoMDX30Writer
