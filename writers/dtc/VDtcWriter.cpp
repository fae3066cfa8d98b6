#include "writers/dtc/VDtcWriter.h"

#include "writers/dtc/VDtcFailureInfoWriter.h"

namespace NRoMDX30Writer {

void VDtcWriter::Write(const NMDX40::VDtc& dtc) const
{
    WriteCommonElement(
        dtc,
        [&dtc] {
            if (dtc.HasId()) WriteAttribute(L"ID", dtc.GetId());
        },
        [this, &dtc] { WriteBody(dtc); });
}

void VDtcWriter::WriteBody(const NMDX40::VDtc& dtc) const
{
    // Two digits at least, then as many as the number needs: a three-byte
    // DTC below 0x100000 keeps five digits.
    WriteHex2Child(L"NUMBER", dtc.GetNumber());
    WriteTextChild(L"DESCRIPTION", dtc.GetDescription());
    const VDtcFailureInfoWriter failureInfoWriter;
    const NMDX40::VDtcFailureInfoCollection& failureInfos = dtc.DtcFailureInfo();
    WriteEach(failureInfos, failureInfoWriter);
}

} // namespace NRoMDX30Writer
