/*
 * Writes a connector as its name followed by its pins: Write passes WriteBody on as the content
 * callback, and WriteBody hands the pin collection to a VPinWriter.
 */
#include "writers/protocol/VConnectorWriter.h"

#include "writers/protocol/VPinWriter.h"

namespace NRoMDX30Writer {

void VConnectorWriter::Write(const NMDX40::VConnector& connector) const
{
    WriteCommonElement(connector, NoAttributes, [this, &connector] { WriteBody(connector); });
}

void VConnectorWriter::WriteBody(const NMDX40::VConnector& connector) const
{
    WriteTextChild(L"NAME", connector.GetName());
    const VPinWriter pinWriter;
    const NMDX40::VPinCollection& pins = connector.Pin();
    WriteEach(pins, pinWriter);
}

} // namespace NRoMDX30Writer
