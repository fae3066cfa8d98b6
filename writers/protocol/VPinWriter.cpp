/*
 * Writes a pin as two children, its name and then its number in decimal, with no attributes of its
 * own.
 */
#include "writers/protocol/VPinWriter.h"

namespace NRoMDX30Writer {

void VPinWriter::Write(const NMDX40::VPin& pin) const
{
    WriteCommonElement(pin, NoAttributes, [this, &pin] { WriteBody(pin); });
}

void VPinWriter::WriteBody(const NMDX40::VPin& pin) const
{
    WriteTextChild(L"NAME", pin.GetName());
    WriteUIntChild(L"NUMBER", pin.GetNumber());
}

} // namespace NRoMDX30Writer
