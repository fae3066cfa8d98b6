#include "writers/administration/VDepValueWriter.h"

namespace NRoMDX30Writer {

// A text element: "/>" for an empty value, and no comment or processing
// instructions. A substring start of 0 is a value like any other.
void VDepValueWriter::Write(const NMDX40::VDepValue& value) const
{
    WriteObjectTextElement(
        value,
        [&value] {
            WriteAttribute(L"SUB_FIELD_OR_CDP_REF", value.GetSubFieldOrCdpRef());
            if (value.HasSubstringStart()) WriteUIntAttribute(L"SUBSTRING_START", value.GetSubstringStart());
            if (value.HasStringLength()) WriteUIntAttribute(L"STRING_LENGTH", value.GetStringLength());
        },
        value.GetBaseMember());
}

} // namespace NRoMDX30Writer
