#include "writers/dtc/VDidsSupportedByFreezeFrameWriter.h"

namespace NRoMDX30Writer {

void VDidsSupportedByFreezeFrameWriter::Write(const NMDX40::VDidsSupportedByFreezeFrame& element) const
{
    WriteAttributeOnlyElement(TagOf(element), [&] { WriteAttribute(L"DID_REFS", element.GetDidRefs()); });
}

} // namespace NRoMDX30Writer
