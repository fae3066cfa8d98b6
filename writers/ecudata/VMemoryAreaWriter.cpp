#include "writers/ecudata/VMemoryAreaWriter.h"

namespace NRoMDX30Writer {

// Placeholder until this area's writers are built.
void VMemoryAreaWriter::Write(const NMDX40::VMemoryArea&) const {}

} // namespace NRoMDX30Writer
