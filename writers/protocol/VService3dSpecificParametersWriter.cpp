/*
 * Writes the service 3d parameters with the same three groups in the same order as for service 23:
 * address lengths, size lengths, then memory size ranges.
 */
#include "writers/protocol/VService3dSpecificParametersWriter.h"

#include "writers/protocol/ProtocolWriterHelpers.h"
#include "writers/protocol/VMemorySizeParameterWriter.h"

namespace NRoMDX30Writer {

void VService3dSpecificParametersWriter::Write(const NMDX40::VService3dSpecificParameters& parameters) const
{
    WriteCommonElement(parameters, [&parameters] { WriteServiceParametersAttributes(parameters); }, [this, &parameters] { WriteBody(parameters); });
}

void VService3dSpecificParametersWriter::WriteBody(const NMDX40::VService3dSpecificParameters& parameters) const
{
    // No presence flag is asked here, unlike for service 2c, so the content of the lists alone
    // decides what is written.
    WriteTextChildPerEntry(L"MEMORY_ADDRESS_PARAMETER_LENGTH", parameters.MemoryAddressParameterLength());
    WriteTextChildPerEntry(L"MEMORY_SIZE_PARAMETER_LENGTH", parameters.MemorySizeParameterLength());
    const VMemorySizeParameterWriter sizeWriter;
    const NMDX40::VMemorySizeParameterCollection& sizes = parameters.MemorySizeParameter();
    WriteEach(sizes, sizeWriter);
}

} // namespace NRoMDX30Writer
