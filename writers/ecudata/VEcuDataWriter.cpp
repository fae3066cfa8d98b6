#include "writers/ecudata/VEcuDataWriter.h"

namespace NRoMDX30Writer {

// Placeholder until this area's writers are built.
void VEcuDataWriter::Write(const NMDX40::VEcuData&) const {}

} // namespace NRoMDX30Writer
