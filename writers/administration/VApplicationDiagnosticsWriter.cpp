#include "writers/administration/VApplicationDiagnosticsWriter.h"

namespace NRoMDX30Writer {

// The administration writer writes this element in place, in the same form.
void VApplicationDiagnosticsWriter::Write(const NMDX40::VApplicationDiagnostics& element) const
{
    WriteAttributeOnlyElement(TagOf(element), [&] { WriteAttribute(L"PLL_REFS", element.GetPllRefs()); });
}

} // namespace NRoMDX30Writer
