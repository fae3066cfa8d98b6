/*
 * Writes a size as a text element whose content is the base member, with session references and an
 * optional ID as attributes.
 */
#include "writers/protocol/VMaxMsgSizeWriter.h"

namespace NRoMDX30Writer {

void VMaxMsgSizeWriter::Write(const NMDX40::VMaxMsgSize& size) const
{
    WriteObjectTextElement(
        size,
        [&size] {
            if (size.HasId()) WriteAttribute(L"ID", size.GetId());
            WriteAttribute(L"SESSION_REFS", size.GetSessionRefs());
        },
        size.GetBaseMember());
}

} // namespace NRoMDX30Writer
