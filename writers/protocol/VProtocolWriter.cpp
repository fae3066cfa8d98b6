#include "writers/protocol/VProtocolWriter.h"

#include "writers/protocol/VApplicationLayerWriter.h"
#include "writers/protocol/VNetworkLayerWriter.h"
#include "writers/protocol/VPhysicalAndLinkLayerWriter.h"

namespace NRoMDX30Writer {

void VProtocolWriter::Write(const NMDX40::VProtocol& element) const
{
    WriteCommonElement(element, NoAttributes, [&] { WriteBody(element); });
}

void VProtocolWriter::WriteBody(const NMDX40::VProtocol& element) const
{
    // The layers stand directly under the protocol, with no wrapper.
    const VPhysicalAndLinkLayerWriter layerWriter;
    const NMDX40::VPhysicalAndLinkLayerCollection& layers = element.PhysicalAndLinkLayer();
    for (auto it = layers.Begin(); it != layers.End(); ++it) layerWriter.Write(*it);

    if (element.HasNetworkLayer()) VNetworkLayerWriter().Write(element.GetNetworkLayer());
    if (element.HasApplicationLayer()) VApplicationLayerWriter().Write(element.GetApplicationLayer());
}

} // namespace NRoMDX30Writer
