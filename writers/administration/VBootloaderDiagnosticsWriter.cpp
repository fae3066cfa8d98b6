#include "writers/administration/VBootloaderDiagnosticsWriter.h"

namespace NRoMDX30Writer {

// The administration writer writes this element in place, in the same form.
void VBootloaderDiagnosticsWriter::Write(const NMDX40::VBootloaderDiagnostics& element) const
{
    WriteAttributeOnlyElement(TagOf(element), [&] { WriteAttribute(L"PLL_REFS", element.GetPllRefs()); });
}

} // namespace NRoMDX30Writer
