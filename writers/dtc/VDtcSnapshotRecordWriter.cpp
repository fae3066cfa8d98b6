#include "writers/dtc/VDtcSnapshotRecordWriter.h"

namespace NRoMDX30Writer {

void VDtcSnapshotRecordWriter::Write(const NMDX40::VDtcSnapshotRecord& element) const
{
    WriteCommonElement(
        element, [&] { WriteAttribute(L"ID", element.GetId()); }, [&] { WriteBody(element); });
}

void VDtcSnapshotRecordWriter::WriteBody(const NMDX40::VDtcSnapshotRecord& element) const
{
    WriteHex2Child(L"NUMBER", element.GetNumber());
    WriteTextChild(L"DESCRIPTION", element.GetDescription());
}

} // namespace NRoMDX30Writer
