/*
 * Writes the service 22 parameters as a single child, the request's element limit, with attributes
 * from the helper that the other service parameter writers use too.
 */
#include "writers/protocol/VService22SpecificParametersWriter.h"

#include "writers/protocol/ProtocolWriterHelpers.h"

namespace NRoMDX30Writer {

void VService22SpecificParametersWriter::Write(const NMDX40::VService22SpecificParameters& parameters) const
{
    WriteCommonElement(parameters, [&parameters] { WriteServiceParametersAttributes(parameters); }, [this, &parameters] { WriteBody(parameters); });
}

void VService22SpecificParametersWriter::WriteBody(const NMDX40::VService22SpecificParameters& parameters) const
{
    // There is no presence check, so the limit is passed on as it stands.
    WriteTextChild(L"MAX_ELEMENTS_IN_REQUEST", parameters.GetMaxElementsInRequest());
}

} // namespace NRoMDX30Writer
