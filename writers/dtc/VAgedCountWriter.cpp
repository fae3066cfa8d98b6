#include "writers/dtc/VAgedCountWriter.h"

namespace NRoMDX30Writer {

void VAgedCountWriter::Write(const NMDX40::VAgedCount& element) const
{
    WriteObjectTextElement(TagOf(element), NoAttributes, element.GetBaseMember());
}

} // namespace NRoMDX30Writer
