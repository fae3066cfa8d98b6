#include "writers/dtc/VDidsSupportedBySnapshotWriter.h"

namespace NRoMDX30Writer {

void VDidsSupportedBySnapshotWriter::Write(const NMDX40::VDidsSupportedBySnapshot& element) const
{
    WriteAttributeOnlyElement(TagOf(element), [&] { WriteAttribute(L"DID_REFS", element.GetDidRefs()); });
}

} // namespace NRoMDX30Writer
