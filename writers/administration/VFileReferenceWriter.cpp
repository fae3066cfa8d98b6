#include "writers/administration/VFileReferenceWriter.h"

namespace NRoMDX30Writer {

// The procedure writer writes this element in place, in the same form.
void VFileReferenceWriter::Write(const NMDX40::VFileReference& element) const
{
    WriteAttributeOnlyElement(TagOf(element), [&] {
        WriteAttribute(L"xlink:type", element.GetXlinkType());
        WriteAttribute(L"xlink:href", element.GetXlinkHref());
    });
}

} // namespace NRoMDX30Writer
