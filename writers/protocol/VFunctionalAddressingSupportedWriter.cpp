#include "writers/protocol/VFunctionalAddressingSupportedWriter.h"

#include "writers/protocol/ProtocolWriterHelpers.h"

namespace NRoMDX30Writer {

void VFunctionalAddressingSupportedWriter::Write(const NMDX40::VFunctionalAddressingSupported& element) const
{
    WriteConstraintYesNoFlag(element);
}

} // namespace NRoMDX30Writer
