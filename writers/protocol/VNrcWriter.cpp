/*
 * Writes a reference to a response code as a text element, with the reference and an optional ID
 * as attributes.
 */
#include "writers/protocol/VNrcWriter.h"

namespace NRoMDX30Writer {

void VNrcWriter::Write(const NMDX40::VNrc& nrc) const
{
    WriteObjectTextElement(
        nrc,
        [&nrc] {
            if (nrc.HasId()) WriteAttribute(L"ID", nrc.GetId());
            WriteAttribute(L"NRC_REF", nrc.GetNrcRef());
        },
        nrc.GetBaseMember());
}

} // namespace NRoMDX30Writer
