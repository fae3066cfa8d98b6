#include "writers/dtc/VSnapshotRecordDataWriter.h"

namespace NRoMDX30Writer {

void VSnapshotRecordDataWriter::Write(const NMDX40::VSnapshotRecordData& element) const
{
    WriteCommonElement(
        element,
        [&] {
            if (element.HasId()) WriteAttribute(L"ID", element.GetId());
            WriteAttribute(L"SNAPSHOT_REF", element.GetSnapshotRef());
        },
        [&] { WriteBody(element); });
}

void VSnapshotRecordDataWriter::WriteBody(const NMDX40::VSnapshotRecordData& element) const
{
    if (element.HasDidsSupportedBySnapshot()) {
        const NMDX40::VDidsSupportedBySnapshot& dids = element.GetDidsSupportedBySnapshot();
        WriteAttributeOnlyElement(TagOf(dids), [&] { WriteAttribute(L"DID_REFS", dids.GetDidRefs()); });
    }
    WriteTextChild(L"SAMPLES_SNAPSHOT_DATA_PER_RECORD", element.GetSamplesSnapshotDataPerRecord());
    if (element.HasDescription()) WriteTextChild(L"DESCRIPTION", element.GetDescription());
}

} // namespace NRoMDX30Writer
