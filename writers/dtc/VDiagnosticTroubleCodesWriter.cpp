#include "writers/dtc/VDiagnosticTroubleCodesWriter.h"

namespace NRoMDX30Writer {

// Placeholder until this area's writers are built.
void VDiagnosticTroubleCodesWriter::Write(const NMDX40::VDiagnosticTroubleCodes&) const {}

} // namespace NRoMDX30Writer
