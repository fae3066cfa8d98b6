#include "writers/ecudata/VUploadableWriter.h"

namespace NRoMDX30Writer {

// An access right: attributes only, no comment or processing instructions.
void VUploadableWriter::Write(const NMDX40::VUploadable& uploadable) const
{
    WriteAttributeOnlyElement(uploadable, [&uploadable] {
        WriteAttribute(L"SERVICE_REFS", uploadable.GetServiceRefs());
        WriteAttribute(L"SESSION_REFS", uploadable.GetSessionRefs());
        if (uploadable.HasSecurityRefs()) WriteAttribute(L"SECURITY_REFS", uploadable.GetSecurityRefs());
    });
}

} // namespace NRoMDX30Writer
