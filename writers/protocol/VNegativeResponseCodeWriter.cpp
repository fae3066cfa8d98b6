/*
 * Writes a negative response code with its ID as an attribute and name, number and optional
 * description as children.
 */
#include "writers/protocol/VNegativeResponseCodeWriter.h"

namespace NRoMDX30Writer {

void VNegativeResponseCodeWriter::Write(const NMDX40::VNegativeResponseCode& code) const
{
    WriteCommonElement(code, [&code] { WriteAttribute(L"ID", code.GetId()); }, [this, &code] { WriteBody(code); });
}

void VNegativeResponseCodeWriter::WriteBody(const NMDX40::VNegativeResponseCode& code) const
{
    WriteTextChild(L"NAME", code.GetName());
    // The number goes through the hex helper, not the decimal one.
    WriteHex2Child(L"NUMBER", code.GetNumber());
    if (code.HasDescription()) WriteTextChild(L"DESCRIPTION", code.GetDescription());
}

} // namespace NRoMDX30Writer
