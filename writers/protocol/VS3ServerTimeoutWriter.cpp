/*
 * Writes the timeout as element text, with its session references as an unconditional attribute.
 */
#include "writers/protocol/VS3ServerTimeoutWriter.h"

namespace NRoMDX30Writer {

void VS3ServerTimeoutWriter::Write(const NMDX40::VS3ServerTimeout& value) const
{
    WriteObjectTextElement(
        value, [&value] { WriteAttribute(L"SESSION_REFS", value.GetSessionRefs()); }, value.GetBaseMember());
}

} // namespace NRoMDX30Writer
