#include "writers/administration/VNoteWriter.h"

namespace NRoMDX30Writer {

// Placeholder until this area's writers are built.
void VNoteWriter::Write(const NMDX40::VNote&) const {}

} // namespace NRoMDX30Writer
