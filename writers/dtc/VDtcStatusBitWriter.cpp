#include "writers/dtc/VDtcStatusBitWriter.h"

namespace NRoMDX30Writer {

void VDtcStatusBitWriter::Write(const NMDX40::VDtcStatusBit& bit) const
{
    WriteCommonElement(
        bit,
        [&bit] {
            if (bit.HasId()) WriteAttribute(L"ID", bit.GetId());
        },
        [this, &bit] { WriteBody(bit); });
}

void VDtcStatusBitWriter::WriteBody(const NMDX40::VDtcStatusBit& bit) const
{
    WriteTextChild(L"NAME", bit.GetName());
    // A bit position, so decimal, unlike the other numbers of the DTC lists.
    WriteUIntChild(L"NUMBER", bit.GetNumber());
    if (bit.HasDescription()) WriteTextChild(L"DESCRIPTION", bit.GetDescription());
}

} // namespace NRoMDX30Writer
