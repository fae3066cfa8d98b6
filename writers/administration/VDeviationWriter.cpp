#include "writers/administration/VDeviationWriter.h"

namespace NRoMDX30Writer {

// Placeholder until this area's writers are built.
void VDeviationWriter::Write(const NMDX40::VDeviation&) const {}

} // namespace NRoMDX30Writer
