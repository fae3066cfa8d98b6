#include "writers/protocol/VService23SpecificParametersWriter.h"

#include "writers/protocol/ProtocolWriterHelpers.h"
#include "writers/protocol/VMemorySizeParameterWriter.h"

namespace NRoMDX30Writer {

void VService23SpecificParametersWriter::Write(const NMDX40::VService23SpecificParameters& element) const
{
    WriteCommonElement(element, [&] { WriteServiceParametersAttributes(element); }, [&] { WriteBody(element); });
}

void VService23SpecificParametersWriter::WriteBody(const NMDX40::VService23SpecificParameters& element) const
{
    WriteTextChildPerEntry(L"MEMORY_ADDRESS_PARAMETER_LENGTH", element.MemoryAddressParameterLength());
    WriteTextChildPerEntry(L"MEMORY_SIZE_PARAMETER_LENGTH", element.MemorySizeParameterLength());
    const VMemorySizeParameterWriter sizeWriter;
    const NMDX40::VMemorySizeParameterCollection& sizes = element.MemorySizeParameter();
    for (auto it = sizes.Begin(); it != sizes.End(); ++it) sizeWriter.Write(*it);
}

} // namespace NRoMDX30Writer
