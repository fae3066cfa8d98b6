/*
 * Writes the service 35 parameters with the same children in the same order as for service 34:
 * wrapped data format identifiers, then one address length and one size length.
 */
#include "writers/protocol/VService35SpecificParametersWriter.h"

#include "writers/protocol/ProtocolWriterHelpers.h"
#include "writers/protocol/VDataFormatIdentifierWriter.h"

namespace NRoMDX30Writer {

void VService35SpecificParametersWriter::Write(const NMDX40::VService35SpecificParameters& parameters) const
{
    WriteCommonElement(parameters, [&parameters] { WriteServiceParametersAttributes(parameters); }, [this, &parameters] { WriteBody(parameters); });
}

void VService35SpecificParametersWriter::WriteBody(const NMDX40::VService35SpecificParameters& parameters) const
{
    // Always written, also over an empty collection.
    const VDataFormatIdentifierWriter identifierWriter;
    // The callback holds a reference to the local writer, so that writer has to be declared before
    // this call and outlive it.
    WriteWrapper(L"DATA_FORMAT_IDENTIFIERS_SUPPORTED", parameters.DataFormatIdentifierCollection(),
                 [&identifierWriter](const NMDX40::VDataFormatIdentifier& identifier) { identifierWriter.Write(identifier); });
    // The lengths stay outside the wrapper, as its siblings.
    WriteTextChild(L"MEMORY_ADDRESS_PARAMETER_LENGTH", parameters.GetMemoryAddressParameterLength());
    WriteTextChild(L"MEMORY_SIZE_PARAMETER_LENGTH", parameters.GetMemorySizeParameterLength());
}

} // namespace NRoMDX30Writer
