#include "writers/administration/VLegislatedDiagnosticsWriter.h"

namespace NRoMDX30Writer {

// The administration writer writes this element in place, in the same form.
void VLegislatedDiagnosticsWriter::Write(const NMDX40::VLegislatedDiagnostics& element) const
{
    WriteAttributeOnlyElement(TagOf(element), [&] { WriteAttribute(L"PLL_REFS", element.GetPllRefs()); });
}

} // namespace NRoMDX30Writer
