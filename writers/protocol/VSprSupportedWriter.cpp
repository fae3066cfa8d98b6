#include "writers/protocol/VSprSupportedWriter.h"

#include "writers/protocol/ProtocolWriterHelpers.h"

namespace NRoMDX30Writer {

void VSprSupportedWriter::Write(const NMDX40::VSprSupported& element) const
{
    WriteConstraintYesNoFlag(element);
}

} // namespace NRoMDX30Writer
