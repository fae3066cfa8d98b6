#include "writers/protocol/VService2cSpecificParametersWriter.h"

#include "writers/protocol/ProtocolWriterHelpers.h"
#include "writers/protocol/VMemorySizeParameterWriter.h"

namespace NRoMDX30Writer {

void VService2cSpecificParametersWriter::Write(const NMDX40::VService2cSpecificParameters& element) const
{
    WriteCommonElement(element, [&] { WriteServiceParametersAttributes(element); }, [&] { WriteBody(element); });
}

void VService2cSpecificParametersWriter::WriteBody(const NMDX40::VService2cSpecificParameters& element) const
{
    WriteTextChild(L"MAX_ELEMENTS_IN_REQUEST", element.GetMaxElementsInRequest());
    WriteTextChild(L"MAX_PERIODIC_ID_SIZE", element.GetMaxPeriodicIdSize());
    // The presence flags decide, whatever the containers hold.
    if (element.HasMemoryAddressParameterLength())
        WriteTextChildPerEntry(L"MEMORY_ADDRESS_PARAMETER_LENGTH", element.MemoryAddressParameterLength());
    if (element.HasMemorySizeParameterLength())
        WriteTextChildPerEntry(L"MEMORY_SIZE_PARAMETER_LENGTH", element.MemorySizeParameterLength());
    if (element.HasMemorySizeParameter()) {
        const VMemorySizeParameterWriter sizeWriter;
        const NMDX40::VMemorySizeParameterCollection& sizes = element.MemorySizeParameter();
        for (auto it = sizes.Begin(); it != sizes.End(); ++it) sizeWriter.Write(*it);
    }
}

} // namespace NRoMDX30Writer
