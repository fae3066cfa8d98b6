#include "writers/dtc/VFreezeFrameRecordDataWriter.h"

namespace NRoMDX30Writer {

void VFreezeFrameRecordDataWriter::Write(const NMDX40::VFreezeFrameRecordData& data) const
{
    // An identifier alone is not worth a record: written only with DIDs or a
    // description. Unlike its siblings it never carries the model comment.
    const auto attributes = [&data] {
        if (data.HasId()) WriteAttribute(L"ID", data.GetId());
    };
    if (!data.HasDidsSupportedByFreezeFrame() && !data.HasDescription()) {
        LeaveOutElement(data, "it has neither DIDS_SUPPORTED_BY_FREEZE_FRAME nor DESCRIPTION", attributes);
        return;
    }
    WritePlainElement(data, attributes, false, [this, &data] { WriteBody(data); });
}

void VFreezeFrameRecordDataWriter::WriteBody(const NMDX40::VFreezeFrameRecordData& data) const
{
    if (data.HasDidsSupportedByFreezeFrame()) {
        const NMDX40::VDidsSupportedByFreezeFrame& dids = data.GetDidsSupportedByFreezeFrame();
        WriteAttributeOnlyElement(dids, [&dids] { WriteAttribute(L"DID_REFS", dids.GetDidRefs()); });
    }
    if (data.HasDescription()) WriteTextChild(L"DESCRIPTION", data.GetDescription());
}

} // namespace NRoMDX30Writer
