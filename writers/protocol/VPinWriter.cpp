#include "writers/protocol/VPinWriter.h"

namespace NRoMDX30Writer {

void VPinWriter::Write(const NMDX40::VPin& element) const
{
    WriteCommonElement(element, NoAttributes, [&] { WriteBody(element); });
}

void VPinWriter::WriteBody(const NMDX40::VPin& element) const
{
    WriteTextChild(L"NAME", element.GetName());
    WriteUIntChild(L"NUMBER", element.GetNumber());
}

} // namespace NRoMDX30Writer
