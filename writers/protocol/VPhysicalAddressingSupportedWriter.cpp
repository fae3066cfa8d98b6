/*
 * Passes the flag straight to the yes/no helper that the functional addressing flag shares.
 */
#include "writers/protocol/VPhysicalAddressingSupportedWriter.h"

#include "writers/protocol/ProtocolWriterHelpers.h"

namespace NRoMDX30Writer {

void VPhysicalAddressingSupportedWriter::Write(const NMDX40::VPhysicalAddressingSupported& flag) const
{
    WriteConstraintYesNoFlag(flag);
}

} // namespace NRoMDX30Writer
