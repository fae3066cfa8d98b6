#include "writers/ecudata/VCdpMsbWriter.h"

namespace NRoMDX30Writer {

// A text element: no comment, no processing instructions.
void VCdpMsbWriter::Write(const NMDX40::VCdpMsb& msb) const
{
    WriteObjectTextElement(
        msb,
        [&msb] {
            if (msb.HasId()) WriteAttribute(L"ID", msb.GetId());
            if (msb.HasDepRef()) WriteAttribute(L"DEP_REF", msb.GetDepRef());
        },
        msb.GetBaseMember());
}

} // namespace NRoMDX30Writer
