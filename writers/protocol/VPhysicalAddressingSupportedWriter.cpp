#include "writers/protocol/VPhysicalAddressingSupportedWriter.h"

#include "writers/protocol/ProtocolWriterHelpers.h"

namespace NRoMDX30Writer {

void VPhysicalAddressingSupportedWriter::Write(const NMDX40::VPhysicalAddressingSupported& element) const
{
    WriteConstraintYesNoFlag(element);
}

} // namespace NRoMDX30Writer
