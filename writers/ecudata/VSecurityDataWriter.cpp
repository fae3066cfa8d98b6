#include "writers/ecudata/VSecurityDataWriter.h"

namespace NRoMDX30Writer {

// Placeholder until this area's writers are built.
void VSecurityDataWriter::WriteBody(const NMDX40::VSecurityData&) const {}

} // namespace NRoMDX30Writer
