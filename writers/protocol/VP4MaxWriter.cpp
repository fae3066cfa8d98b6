/*
 * Writes the value as element text; ID and session references are both optional, so the element
 * may carry neither of them.
 */
#include "writers/protocol/VP4MaxWriter.h"

namespace NRoMDX30Writer {

void VP4MaxWriter::Write(const NMDX40::VP4Max& value) const
{
    WriteObjectTextElement(
        value,
        [&value] {
            if (value.HasId()) WriteAttribute(L"ID", value.GetId());
            if (value.HasSessionRefs()) WriteAttribute(L"SESSION_REFS", value.GetSessionRefs());
        },
        value.GetBaseMember());
}

} // namespace NRoMDX30Writer
