#include "writers/protocol/VP2StarMaxWriter.h"

namespace NRoMDX30Writer {

void VP2StarMaxWriter::Write(const NMDX40::VP2StarMax& element) const
{
    WriteObjectTextElement(
        TagOf(element), [&] { WriteAttribute(L"SESSION_REFS", element.GetSessionRefs()); }, element.GetBaseMember());
}

} // namespace NRoMDX30Writer
