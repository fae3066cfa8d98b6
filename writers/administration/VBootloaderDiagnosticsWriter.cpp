#include "writers/administration/VBootloaderDiagnosticsWriter.h"

namespace NRoMDX30Writer {

// The administration writer writes this element in place, in the same form.
void VBootloaderDiagnosticsWriter::Write(const NMDX40::VBootloaderDiagnostics& diagnostics) const
{
    WriteAttributeOnlyElement(diagnostics, [&diagnostics] { WriteAttribute(L"PLL_REFS", diagnostics.GetPllRefs()); });
}

} // namespace NRoMDX30Writer
