#include "writers/protocol/VNetworkLayerWriter.h"

#include "writers/protocol/VMaxMsgSizeWriter.h"

namespace NRoMDX30Writer {

void VNetworkLayerWriter::Write(const NMDX40::VNetworkLayer& element) const
{
    WriteCommonElement(element, NoAttributes, [&] { WriteBody(element); });
}

void VNetworkLayerWriter::WriteBody(const NMDX40::VNetworkLayer& element) const
{
    WriteTextChild(L"DELTA_P2", element.GetDeltaP2());
    if (element.HasGateway())
        WriteEnumChild(
            L"GATEWAY", element.GetGateway(), 3,
            [](NMDX40::VConstraintYesNo value) { return NMDX40::VEnumMapper::Instance().GetConstraintYesNoStr(value); },
            L"Invalid Enum Value : 'Gateway' of type 'ConstraintYesNo'");
    if (element.HasSubNode()) WriteTextChild(L"SUB_NODE", element.GetSubNode());
    const VMaxMsgSizeWriter sizeWriter;
    const NMDX40::VMaxMsgSizeCollection& sizes = element.MaxMsgSize();
    for (auto it = sizes.Begin(); it != sizes.End(); ++it) sizeWriter.Write(*it);
}

} // namespace NRoMDX30Writer
