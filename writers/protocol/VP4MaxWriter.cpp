#include "writers/protocol/VP4MaxWriter.h"

namespace NRoMDX30Writer {

void VP4MaxWriter::Write(const NMDX40::VP4Max& element) const
{
    WriteObjectTextElement(
        TagOf(element),
        [&] {
            if (element.HasId()) WriteAttribute(L"ID", element.GetId());
            if (element.HasSessionRefs()) WriteAttribute(L"SESSION_REFS", element.GetSessionRefs());
        },
        element.GetBaseMember());
}

} // namespace NRoMDX30Writer
