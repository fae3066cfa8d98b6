/*
 * Writes the flag by handing it whole to the shared yes/no flag helper.
 */
#include "writers/protocol/VSprSupportedWriter.h"

#include "writers/protocol/ProtocolWriterHelpers.h"

namespace NRoMDX30Writer {

void VSprSupportedWriter::Write(const NMDX40::VSprSupported& flag) const
{
    WriteConstraintYesNoFlag(flag);
}

} // namespace NRoMDX30Writer
