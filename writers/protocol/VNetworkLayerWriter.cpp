/*
 * Writes a network layer as its timing value, the optional gateway and sub-node, and then the
 * message sizes, which go to a VMaxMsgSizeWriter.
 */
#include "writers/protocol/VNetworkLayerWriter.h"

#include "writers/protocol/VMaxMsgSizeWriter.h"

namespace NRoMDX30Writer {

void VNetworkLayerWriter::Write(const NMDX40::VNetworkLayer& layer) const
{
    WriteCommonElement(layer, NoAttributes, [this, &layer] { WriteBody(layer); });
}

void VNetworkLayerWriter::WriteBody(const NMDX40::VNetworkLayer& layer) const
{
    WriteTextChild(L"DELTA_P2", layer.GetDeltaP2());
    // Gateway and sub-node are checked separately, so either can appear without the other.
    if (layer.HasGateway())
        WriteEnumChild(L"GATEWAY", layer.GetGateway(), "Gateway");
    if (layer.HasSubNode()) WriteTextChild(L"SUB_NODE", layer.GetSubNode());
    const VMaxMsgSizeWriter sizeWriter;
    const NMDX40::VMaxMsgSizeCollection& sizes = layer.MaxMsgSize();
    WriteEach(sizes, sizeWriter);
}

} // namespace NRoMDX30Writer
