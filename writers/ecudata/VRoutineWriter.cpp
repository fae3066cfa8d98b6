#include "writers/ecudata/VRoutineWriter.h"

namespace NRoMDX30Writer {

// Placeholder until this area's writers are built.
void VRoutineWriter::Write(const NMDX40::VRoutine&) const {}

} // namespace NRoMDX30Writer
