#include "writers/protocol/VService2aSpecificParametersWriter.h"

#include "writers/protocol/ProtocolWriterHelpers.h"
#include "writers/protocol/VTransmissionModeSupportedWriter.h"

namespace NRoMDX30Writer {

void VService2aSpecificParametersWriter::Write(const NMDX40::VService2aSpecificParameters& element) const
{
    WriteCommonElement(element, [&] { WriteServiceParametersAttributes(element); }, [&] { WriteBody(element); });
}

void VService2aSpecificParametersWriter::WriteBody(const NMDX40::VService2aSpecificParameters& element) const
{
    const VTransmissionModeSupportedWriter modeWriter;
    const NMDX40::VTransmissionModeSupportedCollection& modes = element.TransmissionModeSupported();
    for (auto it = modes.Begin(); it != modes.End(); ++it) modeWriter.Write(*it);
    WriteTextChild(L"MAX_ELEMENTS_IN_REQUEST", element.GetMaxElementsInRequest());
    WriteTextChild(L"MAX_ACTIVE_PERIODIC_IDS", element.GetMaxActivePeriodicIds());
    if (element.HasUnavailableFunctionality())
        WriteTextChild(L"UNAVAILABLE_FUNCTIONALITY", element.GetUnavailableFunctionality());
}

} // namespace NRoMDX30Writer
