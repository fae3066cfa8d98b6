/*
 * Passes the flag straight to the yes/no helper that the physical addressing flag shares.
 */
#include "writers/protocol/VFunctionalAddressingSupportedWriter.h"

#include "writers/protocol/ProtocolWriterHelpers.h"

namespace NRoMDX30Writer {

void VFunctionalAddressingSupportedWriter::Write(const NMDX40::VFunctionalAddressingSupported& flag) const
{
    WriteConstraintYesNoFlag(flag);
}

} // namespace NRoMDX30Writer
