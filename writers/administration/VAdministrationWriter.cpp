#include "writers/administration/VAdministrationWriter.h"

namespace NRoMDX30Writer {

// Placeholder until this area's writers are built.
void VAdministrationWriter::Write(const NMDX40::VAdministration&) const {}

} // namespace NRoMDX30Writer
