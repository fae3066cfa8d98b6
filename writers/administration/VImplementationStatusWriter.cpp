#include "writers/administration/VImplementationStatusWriter.h"

namespace NRoMDX30Writer {

// Placeholder until this area's writers are built.
void VImplementationStatusWriter::Write(const NMDX40::VImplementationStatus&) const {}

} // namespace NRoMDX30Writer
