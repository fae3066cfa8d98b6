#include "writers/ecudata/VWriteableWriter.h"

namespace NRoMDX30Writer {

// Placeholder until this area's writers are built.
void VWriteableWriter::Write(const NMDX40::VWriteable&) const {}

} // namespace NRoMDX30Writer
