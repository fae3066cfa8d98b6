/*
 * Writes the service 2a parameters: attributes from the shared helper, then the transmission
 * modes, two limits and an optional note on unavailable functionality. The modes go to a writer of
 * their own, while the rest is plain text.
 */
#include "writers/protocol/VService2aSpecificParametersWriter.h"

#include "writers/protocol/ProtocolWriterHelpers.h"
#include "writers/protocol/VTransmissionModeSupportedWriter.h"

namespace NRoMDX30Writer {

void VService2aSpecificParametersWriter::Write(const NMDX40::VService2aSpecificParameters& parameters) const
{
    WriteCommonElement(parameters, [&parameters] { WriteServiceParametersAttributes(parameters); }, [this, &parameters] { WriteBody(parameters); });
}

void VService2aSpecificParametersWriter::WriteBody(const NMDX40::VService2aSpecificParameters& parameters) const
{
    const VTransmissionModeSupportedWriter modeWriter;
    const NMDX40::VTransmissionModeSupportedCollection& modes = parameters.TransmissionModeSupported();
    // The modes must come before the limits, and they stand directly among the other children,
    // with no wrapper opened here.
    WriteEach(modes, modeWriter);
    WriteTextChild(L"MAX_ELEMENTS_IN_REQUEST", parameters.GetMaxElementsInRequest());
    WriteTextChild(L"MAX_ACTIVE_PERIODIC_IDS", parameters.GetMaxActivePeriodicIds());
    if (parameters.HasUnavailableFunctionality())
        WriteTextChild(L"UNAVAILABLE_FUNCTIONALITY", parameters.GetUnavailableFunctionality());
}

} // namespace NRoMDX30Writer
