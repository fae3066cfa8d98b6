#include "writers/administration/VDepValueWriter.h"

namespace NRoMDX30Writer {

// A text element: "/>" for an empty value, and no comment or processing
// instructions. A substring start of 0 is a value like any other.
void VDepValueWriter::Write(const NMDX40::VDepValue& element) const
{
    WriteObjectTextElement(
        TagOf(element),
        [&] {
            WriteAttribute(L"SUB_FIELD_OR_CDP_REF", element.GetSubFieldOrCdpRef());
            if (element.HasSubstringStart()) WriteUIntAttribute(L"SUBSTRING_START", element.GetSubstringStart());
            if (element.HasStringLength()) WriteUIntAttribute(L"STRING_LENGTH", element.GetStringLength());
        },
        element.GetBaseMember());
}

} // namespace NRoMDX30Writer
