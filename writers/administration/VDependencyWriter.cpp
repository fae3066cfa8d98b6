#include "writers/administration/VDependencyWriter.h"

namespace NRoMDX30Writer {

// Placeholder until this area's writers are built.
void VDependencyWriter::Write(const NMDX40::VDependency&) const {}

} // namespace NRoMDX30Writer
