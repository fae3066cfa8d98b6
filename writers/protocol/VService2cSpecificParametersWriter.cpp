/*
 * Writes the service 2c parameters: attributes from the shared helper, two unconditional limits,
 * then up to three optional groups for address lengths, size lengths and memory size ranges.
 * Unlike the writers for services 23 and 3d, this one asks a presence flag before it touches a
 * group.
 */
#include "writers/protocol/VService2cSpecificParametersWriter.h"

#include "writers/protocol/ProtocolWriterHelpers.h"
#include "writers/protocol/VMemorySizeParameterWriter.h"

namespace NRoMDX30Writer {

void VService2cSpecificParametersWriter::Write(const NMDX40::VService2cSpecificParameters& parameters) const
{
    WriteCommonElement(parameters, [&parameters] { WriteServiceParametersAttributes(parameters); }, [this, &parameters] { WriteBody(parameters); });
}

void VService2cSpecificParametersWriter::WriteBody(const NMDX40::VService2cSpecificParameters& parameters) const
{
    WriteTextChild(L"MAX_ELEMENTS_IN_REQUEST", parameters.GetMaxElementsInRequest());
    WriteTextChild(L"MAX_PERIODIC_ID_SIZE", parameters.GetMaxPeriodicIdSize());
    // The presence flags decide, whatever the containers hold.
    if (parameters.HasMemoryAddressParameterLength())
        WriteTextChildPerEntry(L"MEMORY_ADDRESS_PARAMETER_LENGTH", parameters.MemoryAddressParameterLength());
    // The flags are independent: with this one unset and three lengths stored, no size length is
    // written, while the groups around it are unaffected.
    if (parameters.HasMemorySizeParameterLength())
        WriteTextChildPerEntry(L"MEMORY_SIZE_PARAMETER_LENGTH", parameters.MemorySizeParameterLength());
    if (parameters.HasMemorySizeParameter()) {
        const VMemorySizeParameterWriter sizeWriter;
        const NMDX40::VMemorySizeParameterCollection& sizes = parameters.MemorySizeParameter();
        WriteEach(sizes, sizeWriter);
    }
}

} // namespace NRoMDX30Writer
