#include "writers/dtc/VDtcWriter.h"

#include "writers/dtc/VDtcFailureInfoWriter.h"

namespace NRoMDX30Writer {

void VDtcWriter::Write(const NMDX40::VDtc& element) const
{
    WriteCommonElement(
        element,
        [&] {
            if (element.HasId()) WriteAttribute(L"ID", element.GetId());
        },
        [&] { WriteBody(element); });
}

void VDtcWriter::WriteBody(const NMDX40::VDtc& element) const
{
    // Two digits at least, then as many as the number needs: a three-byte
    // DTC below 0x100000 keeps five digits.
    WriteHex2Child(L"NUMBER", element.GetNumber());
    WriteTextChild(L"DESCRIPTION", element.GetDescription());
    const VDtcFailureInfoWriter failureInfoWriter;
    const NMDX40::VDtcFailureInfoCollection& failureInfos = element.DtcFailureInfo();
    for (auto it = failureInfos.Begin(); it != failureInfos.End(); ++it)
        failureInfoWriter.Write(*it);
}

} // namespace NRoMDX30Writer
