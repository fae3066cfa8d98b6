#include "writers/dtc/VDtcStatusBitWriter.h"

namespace NRoMDX30Writer {

void VDtcStatusBitWriter::Write(const NMDX40::VDtcStatusBit& element) const
{
    WriteCommonElement(
        element,
        [&] {
            if (element.HasId()) WriteAttribute(L"ID", element.GetId());
        },
        [&] { WriteBody(element); });
}

void VDtcStatusBitWriter::WriteBody(const NMDX40::VDtcStatusBit& element) const
{
    WriteTextChild(L"NAME", element.GetName());
    // A bit position, so decimal, unlike the other numbers of the DTC lists.
    WriteUIntChild(L"NUMBER", element.GetNumber());
    if (element.HasDescription()) WriteTextChild(L"DESCRIPTION", element.GetDescription());
}

} // namespace NRoMDX30Writer
