#include "writers/protocol/VService2fSpecificParametersWriter.h"

#include "writers/protocol/ProtocolWriterHelpers.h"
#include "writers/protocol/VIoControlParameterWriter.h"

namespace NRoMDX30Writer {

void VService2fSpecificParametersWriter::Write(const NMDX40::VService2fSpecificParameters& element) const
{
    WriteCommonElement(element, [&] { WriteServiceParametersAttributes(element); }, [&] { WriteBody(element); });
}

void VService2fSpecificParametersWriter::WriteBody(const NMDX40::VService2fSpecificParameters& element) const
{
    const NMDX40::VIoControlParameterCollection& parameters = element.IoControlParameter();
    if (parameters.IsEmpty()) return;
    const VIoControlParameterWriter parameterWriter;
    for (auto it = parameters.Begin(); it != parameters.End(); ++it) parameterWriter.Write(*it);
}

} // namespace NRoMDX30Writer
