#include "writers/dtc/VFreezeFrameRecordDataWriter.h"

namespace NRoMDX30Writer {

void VFreezeFrameRecordDataWriter::Write(const NMDX40::VFreezeFrameRecordData& element) const
{
    // An identifier alone is not worth a record: written only with DIDs or a
    // description. Unlike its siblings it never carries the model comment.
    if (!element.HasDidsSupportedByFreezeFrame() && !element.HasDescription()) return;
    const wchar_t* pTag = TagOf(element);
    VMdxMarkupTokenWriter& tokens = TokenWriter();
    tokens.StartElement(pTag);
    if (element.HasId()) WriteAttribute(L"ID", element.GetId());
    tokens.CloseStartTag(0);
    WriteBody(element);
    tokens.EndElement(pTag, 0);
}

void VFreezeFrameRecordDataWriter::WriteBody(const NMDX40::VFreezeFrameRecordData& element) const
{
    if (element.HasDidsSupportedByFreezeFrame()) {
        const NMDX40::VDidsSupportedByFreezeFrame& dids = element.GetDidsSupportedByFreezeFrame();
        WriteAttributeOnlyElement(TagOf(dids), [&] { WriteAttribute(L"DID_REFS", dids.GetDidRefs()); });
    }
    if (element.HasDescription()) WriteTextChild(L"DESCRIPTION", element.GetDescription());
}

} // namespace NRoMDX30Writer
