/*
 * Writes the service 34 parameters: attributes from the shared helper, a wrapper around the data
 * format identifiers, then one address length and one size length.
 */
#include "writers/protocol/VService34SpecificParametersWriter.h"

#include "writers/protocol/ProtocolWriterHelpers.h"
#include "writers/protocol/VDataFormatIdentifierWriter.h"

namespace NRoMDX30Writer {

void VService34SpecificParametersWriter::Write(const NMDX40::VService34SpecificParameters& element) const
{
    // The default capture takes in the element by reference and also this, which the WriteBody
    // call needs.
    WriteCommonElement(element, [&] { WriteServiceParametersAttributes(element); }, [&] { WriteBody(element); });
}

void VService34SpecificParametersWriter::WriteBody(const NMDX40::VService34SpecificParameters& element) const
{
    // Always written, also over an empty collection.
    const VDataFormatIdentifierWriter identifierWriter;
    WriteWrapper(L"DATA_FORMAT_IDENTIFIERS_SUPPORTED", element.DataFormatIdentifierCollection(),
                 [&](const NMDX40::VDataFormatIdentifier& identifier) { identifierWriter.Write(identifier); });
    // Both lengths are single values here, not lists as for service 23.
    WriteTextChild(L"MEMORY_ADDRESS_PARAMETER_LENGTH", element.GetMemoryAddressParameterLength());
    WriteTextChild(L"MEMORY_SIZE_PARAMETER_LENGTH", element.GetMemorySizeParameterLength());
}

} // namespace NRoMDX30Writer
