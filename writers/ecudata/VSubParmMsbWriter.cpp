#include "writers/ecudata/VSubParmMsbWriter.h"

namespace NRoMDX30Writer {

// A text element: no comment, no processing instructions.
void VSubParmMsbWriter::Write(const NMDX40::VSubParmMsb& msb) const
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
