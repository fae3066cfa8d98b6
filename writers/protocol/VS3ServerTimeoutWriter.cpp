#include "writers/protocol/VS3ServerTimeoutWriter.h"

namespace NRoMDX30Writer {

void VS3ServerTimeoutWriter::Write(const NMDX40::VS3ServerTimeout& element) const
{
    WriteObjectTextElement(
        TagOf(element), [&] { WriteAttribute(L"SESSION_REFS", element.GetSessionRefs()); }, element.GetBaseMember());
}

} // namespace NRoMDX30Writer
