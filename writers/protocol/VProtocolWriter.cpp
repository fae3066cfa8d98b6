/*
 * Writes a protocol as its layers, from the physical and link layers through the network layer to
 * the application layer. WriteBody holds this order and leaves the content to one writer per kind
 * of layer.
 */
#include "writers/protocol/VProtocolWriter.h"

#include "writers/protocol/VApplicationLayerWriter.h"
#include "writers/protocol/VNetworkLayerWriter.h"
#include "writers/protocol/VPhysicalAndLinkLayerWriter.h"

namespace NRoMDX30Writer {

void VProtocolWriter::Write(const NMDX40::VProtocol& protocol) const
{
    WriteCommonElement(protocol, NoAttributes, [this, &protocol] { WriteBody(protocol); });
}

void VProtocolWriter::WriteBody(const NMDX40::VProtocol& protocol) const
{
    // The layers stand directly under the protocol, with no wrapper.
    const VPhysicalAndLinkLayerWriter layerWriter;
    const NMDX40::VPhysicalAndLinkLayerCollection& layers = protocol.PhysicalAndLinkLayer();
    WriteEach(layers, layerWriter);

    // The upper layers are single optional members, not collections, so a temporary writer serves
    // for each.
    if (protocol.HasNetworkLayer()) VNetworkLayerWriter().Write(protocol.GetNetworkLayer());
    if (protocol.HasApplicationLayer()) VApplicationLayerWriter().Write(protocol.GetApplicationLayer());
}

} // namespace NRoMDX30Writer
