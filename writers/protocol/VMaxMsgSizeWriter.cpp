#include "writers/protocol/VMaxMsgSizeWriter.h"

namespace NRoMDX30Writer {

void VMaxMsgSizeWriter::Write(const NMDX40::VMaxMsgSize& element) const
{
    WriteObjectTextElement(
        TagOf(element),
        [&] {
            if (element.HasId()) WriteAttribute(L"ID", element.GetId());
            WriteAttribute(L"SESSION_REFS", element.GetSessionRefs());
        },
        element.GetBaseMember());
}

} // namespace NRoMDX30Writer
