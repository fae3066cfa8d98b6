#include "writers/ecudata/VDownloadableWriter.h"

namespace NRoMDX30Writer {

// An access right: attributes only, no comment or processing instructions.
void VDownloadableWriter::Write(const NMDX40::VDownloadable& downloadable) const
{
    WriteAttributeOnlyElement(downloadable, [&downloadable] {
        WriteAttribute(L"SERVICE_REFS", downloadable.GetServiceRefs());
        WriteAttribute(L"SESSION_REFS", downloadable.GetSessionRefs());
        if (downloadable.HasSecurityRefs()) WriteAttribute(L"SECURITY_REFS", downloadable.GetSecurityRefs());
    });
}

} // namespace NRoMDX30Writer
