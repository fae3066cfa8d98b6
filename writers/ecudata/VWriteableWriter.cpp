/*
 * Writes the writeable access right as a single element; the service and session references go out
 * unconditionally, the security references only when the model has them.
 */
#include "writers/ecudata/VWriteableWriter.h"

namespace NRoMDX30Writer {

void VWriteableWriter::Write(const NMDX40::VWriteable& writeable) const
{
    WriteAttributeOnlyElement(writeable, [&writeable] {
        WriteAttribute(L"SERVICE_REFS", writeable.GetServiceRefs());
        WriteAttribute(L"SESSION_REFS", writeable.GetSessionRefs());
        if (writeable.HasSecurityRefs()) WriteAttribute(L"SECURITY_REFS", writeable.GetSecurityRefs());
    });
}

} // namespace NRoMDX30Writer
