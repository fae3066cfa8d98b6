#include "writers/protocol/VConnectorWriter.h"

#include "writers/protocol/VPinWriter.h"

namespace NRoMDX30Writer {

void VConnectorWriter::Write(const NMDX40::VConnector& element) const
{
    WriteCommonElement(element, NoAttributes, [&] { WriteBody(element); });
}

void VConnectorWriter::WriteBody(const NMDX40::VConnector& element) const
{
    WriteTextChild(L"NAME", element.GetName());
    const VPinWriter pinWriter;
    const NMDX40::VPinCollection& pins = element.Pin();
    for (auto it = pins.Begin(); it != pins.End(); ++it) pinWriter.Write(*it);
}

} // namespace NRoMDX30Writer
