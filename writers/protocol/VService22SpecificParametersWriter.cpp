#include "writers/protocol/VService22SpecificParametersWriter.h"

#include "writers/protocol/ProtocolWriterHelpers.h"

namespace NRoMDX30Writer {

void VService22SpecificParametersWriter::Write(const NMDX40::VService22SpecificParameters& element) const
{
    WriteCommonElement(element, [&] { WriteServiceParametersAttributes(element); }, [&] { WriteBody(element); });
}

void VService22SpecificParametersWriter::WriteBody(const NMDX40::VService22SpecificParameters& element) const
{
    WriteTextChild(L"MAX_ELEMENTS_IN_REQUEST", element.GetMaxElementsInRequest());
}

} // namespace NRoMDX30Writer
