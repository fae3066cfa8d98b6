#include "writers/protocol/VTransmissionModeSupportedWriter.h"

namespace NRoMDX30Writer {

void VTransmissionModeSupportedWriter::Write(const NMDX40::VTransmissionModeSupported& element) const
{
    WriteCommonElement(element, NoAttributes, [&] { WriteBody(element); });
}

void VTransmissionModeSupportedWriter::WriteBody(const NMDX40::VTransmissionModeSupported& element) const
{
    WriteTextChild(L"NAME", element.GetName());
    WriteUIntChild(L"NUMBER", element.GetNumber()); // decimal, unlike service and session numbers
    if (element.HasTransmissionRate()) WriteTextChild(L"TRANSMISSION_RATE", element.GetTransmissionRate());
    if (element.HasDescription()) WriteTextChild(L"DESCRIPTION", element.GetDescription());
}

} // namespace NRoMDX30Writer
