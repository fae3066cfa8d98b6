#include "writers/administration/VFileReferenceWriter.h"

namespace NRoMDX30Writer {

// The procedure writer writes this element in place, in the same form.
void VFileReferenceWriter::Write(const NMDX40::VFileReference& reference) const
{
    WriteAttributeOnlyElement(reference, [&reference] {
        WriteAttribute(L"xlink:type", reference.GetXlinkType());
        WriteAttribute(L"xlink:href", reference.GetXlinkHref());
    });
}

} // namespace NRoMDX30Writer
