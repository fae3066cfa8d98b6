#include "writers/ecudata/VSubFieldWriter.h"

namespace NRoMDX30Writer {

// Placeholder until this area's writers are built.
void VSubFieldWriter::Write(const NMDX40::VSubField&) const {}

} // namespace NRoMDX30Writer
