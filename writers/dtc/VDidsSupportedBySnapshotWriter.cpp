/*
 * Writes the snapshot's DID references as the single attribute DID_REFS, without a Has check.
 */
#include "writers/dtc/VDidsSupportedBySnapshotWriter.h"

namespace NRoMDX30Writer {

void VDidsSupportedBySnapshotWriter::Write(const NMDX40::VDidsSupportedBySnapshot& dids) const
{
    WriteAttributeOnlyElement(dids, [&dids] { WriteAttribute(L"DID_REFS", dids.GetDidRefs()); });
}

} // namespace NRoMDX30Writer
