#include "writers/protocol/VProtocolWriter.h"

namespace NRoMDX30Writer {

// Placeholder until this area's writers are built.
void VProtocolWriter::Write(const NMDX40::VProtocol&) const {}

} // namespace NRoMDX30Writer
