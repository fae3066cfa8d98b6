#include "writers/dtc/VWarningIndicatorWriter.h"

namespace NRoMDX30Writer {

void VWarningIndicatorWriter::Write(const NMDX40::VWarningIndicator& element) const
{
    WriteObjectTextElement(
        TagOf(element), [&] { WriteAttribute(L"WARN_REF", element.GetWarnRef()); }, element.GetBaseMember());
}

} // namespace NRoMDX30Writer
