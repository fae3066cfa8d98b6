/*
 * Writes a false-access element holding an attempts value and a delay value.
 */
#include "writers/ecudata/VFalseAccessDataWriter.h"

namespace NRoMDX30Writer {

void VFalseAccessDataWriter::Write(const NMDX40::VFalseAccessData& data) const
{
    WriteCommonElement(
        data,
        [&data] {
            if (data.HasId()) WriteAttribute(L"ID", data.GetId());
            // SECURITY_REFS is written unconditionally, whereas an absent ID leaves no attribute.
            WriteAttribute(L"SECURITY_REFS", data.GetSecurityRefs());
        },
        [this, &data] { WriteBody(data); });
}

void VFalseAccessDataWriter::WriteBody(const NMDX40::VFalseAccessData& data) const
{
    // Both values go through the text helper, not a numeric one.
    WriteTextChild(L"FALSE_ACCESS_ATTEMPTS", data.GetFalseAccessAttempts());
    WriteTextChild(L"FALSE_ACCESS_DELAY", data.GetFalseAccessDelay());
}

} // namespace NRoMDX30Writer
