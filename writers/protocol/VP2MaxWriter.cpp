#include "writers/protocol/VP2MaxWriter.h"

namespace NRoMDX30Writer {

void VP2MaxWriter::Write(const NMDX40::VP2Max& element) const
{
    WriteObjectTextElement(
        TagOf(element), [&] { WriteAttribute(L"SESSION_REFS", element.GetSessionRefs()); }, element.GetBaseMember());
}

} // namespace NRoMDX30Writer
