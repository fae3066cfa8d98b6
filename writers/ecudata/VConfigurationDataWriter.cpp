#include "writers/ecudata/VConfigurationDataWriter.h"

namespace NRoMDX30Writer {

// Placeholder until this area's writers are built.
void VConfigurationDataWriter::Write(const NMDX40::VConfigurationData&) const {}

} // namespace NRoMDX30Writer
