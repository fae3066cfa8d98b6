#include "writers/protocol/VNegativeResponseCodeWriter.h"

namespace NRoMDX30Writer {

void VNegativeResponseCodeWriter::Write(const NMDX40::VNegativeResponseCode& element) const
{
    WriteCommonElement(element, [&] { WriteAttribute(L"ID", element.GetId()); }, [&] { WriteBody(element); });
}

void VNegativeResponseCodeWriter::WriteBody(const NMDX40::VNegativeResponseCode& element) const
{
    WriteTextChild(L"NAME", element.GetName());
    WriteHex2Child(L"NUMBER", element.GetNumber());
    if (element.HasDescription()) WriteTextChild(L"DESCRIPTION", element.GetDescription());
}

} // namespace NRoMDX30Writer
