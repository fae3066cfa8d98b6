/*
 * Writes the DID references as one attribute, in the form VFreezeFrameRecordDataWriter gives them
 * in place.
 */
#include "writers/dtc/VDidsSupportedByFreezeFrameWriter.h"

namespace NRoMDX30Writer {

void VDidsSupportedByFreezeFrameWriter::Write(const NMDX40::VDidsSupportedByFreezeFrame& dids) const
{
    WriteAttributeOnlyElement(dids, [&dids] { WriteAttribute(L"DID_REFS", dids.GetDidRefs()); });
}

} // namespace NRoMDX30Writer
