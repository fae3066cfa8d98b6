/*
 * Writes the value as element text, with its session references as an unconditional attribute.
 */
#include "writers/protocol/VP2MaxWriter.h"

namespace NRoMDX30Writer {

void VP2MaxWriter::Write(const NMDX40::VP2Max& value) const
{
    WriteObjectTextElement(
        value, [&value] { WriteAttribute(L"SESSION_REFS", value.GetSessionRefs()); }, value.GetBaseMember());
}

} // namespace NRoMDX30Writer
