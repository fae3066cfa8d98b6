/*
 * Writes one snapshot record data element: Write supplies the attributes and hands the children to
 * WriteBody.
 */
#include "writers/dtc/VSnapshotRecordDataWriter.h"

namespace NRoMDX30Writer {

void VSnapshotRecordDataWriter::Write(const NMDX40::VSnapshotRecordData& data) const
{
    WriteCommonElement(
        data,
        [&data] {
            // ID is optional and guarded by its Has check, while SNAPSHOT_REF is written for every
            // record.
            if (data.HasId()) WriteAttribute(L"ID", data.GetId());
            WriteAttribute(L"SNAPSHOT_REF", data.GetSnapshotRef());
        },
        [this, &data] { WriteBody(data); });
}

void VSnapshotRecordDataWriter::WriteBody(const NMDX40::VSnapshotRecordData& data) const
{
    if (data.HasDidsSupportedBySnapshot()) {
        const NMDX40::VDidsSupportedBySnapshot& dids = data.GetDidsSupportedBySnapshot();
        // The supported DIDs are carried wholly by the DID_REFS attribute, so this child has no
        // body.
        WriteAttributeOnlyElement(dids, [&dids] { WriteAttribute(L"DID_REFS", dids.GetDidRefs()); });
    }
    WriteTextChild(L"SAMPLES_SNAPSHOT_DATA_PER_RECORD", data.GetSamplesSnapshotDataPerRecord());
    if (data.HasDescription()) WriteTextChild(L"DESCRIPTION", data.GetDescription());
}

} // namespace NRoMDX30Writer
