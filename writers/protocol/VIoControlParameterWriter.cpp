#include "writers/protocol/VIoControlParameterWriter.h"

namespace NRoMDX30Writer {

void VIoControlParameterWriter::Write(const NMDX40::VIoControlParameter& element) const
{
    WriteCommonElement(element, [&] { WriteAttribute(L"ID", element.GetId()); }, [&] { WriteBody(element); });
}

void VIoControlParameterWriter::WriteBody(const NMDX40::VIoControlParameter& element) const
{
    WriteTextChild(L"NAME", element.GetName());
    WriteUIntChild(L"NUMBER", element.GetNumber()); // decimal, unlike service and session numbers
    if (element.HasDescription()) WriteTextChild(L"DESCRIPTION", element.GetDescription());
}

} // namespace NRoMDX30Writer
