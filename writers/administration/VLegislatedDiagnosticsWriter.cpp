#include "writers/administration/VLegislatedDiagnosticsWriter.h"

namespace NRoMDX30Writer {

// The administration writer writes this element in place, in the same form.
void VLegislatedDiagnosticsWriter::Write(const NMDX40::VLegislatedDiagnostics& diagnostics) const
{
    WriteAttributeOnlyElement(diagnostics, [&diagnostics] { WriteAttribute(L"PLL_REFS", diagnostics.GetPllRefs()); });
}

} // namespace NRoMDX30Writer
