/*
 * Writes one supported snapshot record as an element with an ID, around its number and
 * description.
 */
#include "writers/dtc/VDtcSnapshotRecordWriter.h"

namespace NRoMDX30Writer {

void VDtcSnapshotRecordWriter::Write(const NMDX40::VDtcSnapshotRecord& record) const
{
    WriteCommonElement(
        record, [&record] { WriteAttribute(L"ID", record.GetId()); }, [this, &record] { WriteBody(record); });
}

void VDtcSnapshotRecordWriter::WriteBody(const NMDX40::VDtcSnapshotRecord& record) const
{
    // Hexadecimal, at least two digits: 16 gives 10.
    WriteHex2Child(L"NUMBER", record.GetNumber());
    WriteTextChild(L"DESCRIPTION", record.GetDescription());
}

} // namespace NRoMDX30Writer
