#include "writers/dtc/VDtcExtendedDataRecordWriter.h"

#include "writers/ecudata/VSubFieldWriter.h"

namespace NRoMDX30Writer {

void VDtcExtendedDataRecordWriter::Write(const NMDX40::VDtcExtendedDataRecord& element) const
{
    WriteCommonElement(
        element, [&] { WriteAttribute(L"ID", element.GetId()); },
        [&] { WriteBody(element); });
}

void VDtcExtendedDataRecordWriter::WriteBody(const NMDX40::VDtcExtendedDataRecord& element) const
{
    if (element.HasName()) WriteTextChild(L"NAME", element.GetName());
    if (element.HasShortname()) WriteTextChild(L"SHORTNAME", element.GetShortname());
    WriteHex2Child(L"NUMBER", element.GetNumber());
    if (element.HasDescription()) WriteTextChild(L"DESCRIPTION", element.GetDescription());
    WriteUIntChild(L"BYTE_SIZE", element.GetByteSize());
    const VSubFieldWriter subFieldWriter;
    const NMDX40::VSubFieldCollection& subFields = element.SubField();
    for (auto it = subFields.Begin(); it != subFields.End(); ++it)
        subFieldWriter.Write(*it);
}

} // namespace NRoMDX30Writer
