/*
 * Writes an extended data record: its ID, then its names, number, description and size, and last
 * its subfields.
 */
#include "writers/dtc/VDtcExtendedDataRecordWriter.h"

#include "writers/ecudata/VSubFieldWriter.h"

namespace NRoMDX30Writer {

void VDtcExtendedDataRecordWriter::Write(const NMDX40::VDtcExtendedDataRecord& record) const
{
    // The ID is written without a Has check, as other elements may refer to a record by it.
    WriteCommonElement(
        record, [&record] { WriteAttribute(L"ID", record.GetId()); },
        [this, &record] { WriteBody(record); });
}

void VDtcExtendedDataRecordWriter::WriteBody(const NMDX40::VDtcExtendedDataRecord& record) const
{
    if (record.HasName()) WriteTextChild(L"NAME", record.GetName());
    if (record.HasShortname()) WriteTextChild(L"SHORTNAME", record.GetShortname());
    // The number is hexadecimal and the size below decimal: 16 gives 10 here but 16 there.
    WriteHex2Child(L"NUMBER", record.GetNumber());
    if (record.HasDescription()) WriteTextChild(L"DESCRIPTION", record.GetDescription());
    WriteUIntChild(L"BYTE_SIZE", record.GetByteSize());
    const VSubFieldWriter subFieldWriter;
    const NMDX40::VSubFieldCollection& subFields = record.SubField();
    WriteEach(subFields, subFieldWriter);
}

} // namespace NRoMDX30Writer
