/*
 * Writes a supported transmission mode as an element without attributes: name and number
 * unconditionally, then the rate and description if present.
 */
#include "writers/protocol/VTransmissionModeSupportedWriter.h"

namespace NRoMDX30Writer {

void VTransmissionModeSupportedWriter::Write(const NMDX40::VTransmissionModeSupported& mode) const
{
    WriteCommonElement(mode, NoAttributes, [this, &mode] { WriteBody(mode); });
}

void VTransmissionModeSupportedWriter::WriteBody(const NMDX40::VTransmissionModeSupported& mode) const
{
    WriteTextChild(L"NAME", mode.GetName());
    WriteUIntChild(L"NUMBER", mode.GetNumber()); // decimal, unlike service and session numbers
    // Rate comes before description whichever of the two is missing, so the child order stays
    // fixed.
    if (mode.HasTransmissionRate()) WriteTextChild(L"TRANSMISSION_RATE", mode.GetTransmissionRate());
    if (mode.HasDescription()) WriteTextChild(L"DESCRIPTION", mode.GetDescription());
}

} // namespace NRoMDX30Writer
