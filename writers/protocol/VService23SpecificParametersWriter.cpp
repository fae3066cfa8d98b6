/*
 * Writes the service 23 parameters: attributes from the shared helper, then address lengths, size
 * lengths and memory size ranges, the last through VMemorySizeParameterWriter.
 */
#include "writers/protocol/VService23SpecificParametersWriter.h"

#include "writers/protocol/ProtocolWriterHelpers.h"
#include "writers/protocol/VMemorySizeParameterWriter.h"

namespace NRoMDX30Writer {

void VService23SpecificParametersWriter::Write(const NMDX40::VService23SpecificParameters& parameters) const
{
    WriteCommonElement(parameters, [&parameters] { WriteServiceParametersAttributes(parameters); }, [this, &parameters] { WriteBody(parameters); });
}

void VService23SpecificParametersWriter::WriteBody(const NMDX40::VService23SpecificParameters& parameters) const
{
    // The lists follow one another and are not paired up: address lengths 2 and 4 with size length
    // 1 give address 2, address 4, size 1.
    WriteTextChildPerEntry(L"MEMORY_ADDRESS_PARAMETER_LENGTH", parameters.MemoryAddressParameterLength());
    WriteTextChildPerEntry(L"MEMORY_SIZE_PARAMETER_LENGTH", parameters.MemorySizeParameterLength());
    const VMemorySizeParameterWriter sizeWriter;
    const NMDX40::VMemorySizeParameterCollection& sizes = parameters.MemorySizeParameter();
    WriteEach(sizes, sizeWriter);
}

} // namespace NRoMDX30Writer
