#include "writers/ecudata/VEcccParamNumberWriter.h"

namespace NRoMDX30Writer {

// A text element: no comment, no processing instructions.
void VEcccParamNumberWriter::Write(const NMDX40::VEcccParamNumber& number) const
{
    WriteObjectTextElement(
        number,
        [&number] {
            if (number.HasId()) WriteAttribute(L"ID", number.GetId());
            if (number.HasDepRef()) WriteAttribute(L"DEP_REF", number.GetDepRef());
        },
        number.GetBaseMember());
}

} // namespace NRoMDX30Writer
