/*
 * Writes the value as element text, with its session references as an unconditional attribute.
 */
#include "writers/protocol/VP2StarMaxWriter.h"

namespace NRoMDX30Writer {

void VP2StarMaxWriter::Write(const NMDX40::VP2StarMax& value) const
{
    WriteObjectTextElement(
        value, [&value] { WriteAttribute(L"SESSION_REFS", value.GetSessionRefs()); }, value.GetBaseMember());
}

} // namespace NRoMDX30Writer
