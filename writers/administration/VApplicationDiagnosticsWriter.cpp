#include "writers/administration/VApplicationDiagnosticsWriter.h"

namespace NRoMDX30Writer {

// The administration writer writes this element in place, in the same form.
void VApplicationDiagnosticsWriter::Write(const NMDX40::VApplicationDiagnostics& diagnostics) const
{
    WriteAttributeOnlyElement(diagnostics, [&diagnostics] { WriteAttribute(L"PLL_REFS", diagnostics.GetPllRefs()); });
}

} // namespace NRoMDX30Writer
