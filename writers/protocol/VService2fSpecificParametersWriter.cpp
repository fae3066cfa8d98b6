/*
 * Writes the service 2f parameters as their IO control parameters, under attributes from the
 * shared helper.
 */
#include "writers/protocol/VService2fSpecificParametersWriter.h"

#include "writers/protocol/ProtocolWriterHelpers.h"
#include "writers/protocol/VIoControlParameterWriter.h"

namespace NRoMDX30Writer {

void VService2fSpecificParametersWriter::Write(const NMDX40::VService2fSpecificParameters& parameters) const
{
    WriteCommonElement(parameters, [&parameters] { WriteServiceParametersAttributes(parameters); }, [this, &parameters] { WriteBody(parameters); });
}

void VService2fSpecificParametersWriter::WriteBody(const NMDX40::VService2fSpecificParameters& parameters) const
{
    // The temporary writer lives until the end of this full expression, so it is valid throughout
    // the call.
    WriteEach(parameters.IoControlParameter(), VIoControlParameterWriter());
}

} // namespace NRoMDX30Writer
