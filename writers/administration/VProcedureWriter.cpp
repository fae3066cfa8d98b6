#include "writers/administration/VProcedureWriter.h"

namespace NRoMDX30Writer {

// Placeholder until this area's writers are built.
void VProcedureWriter::Write(const NMDX40::VProcedure&) const {}

} // namespace NRoMDX30Writer
