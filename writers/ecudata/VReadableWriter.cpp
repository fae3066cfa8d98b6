#include "writers/ecudata/VReadableWriter.h"

namespace NRoMDX30Writer {

// Placeholder until this area's writers are built.
void VReadableWriter::Write(const NMDX40::VReadable&) const {}

} // namespace NRoMDX30Writer
