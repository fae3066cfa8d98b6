/*
 * Writes one physical and link layer: ID and optional dependency reference as attributes, then
 * name, circuitry, connector, data rate and addresses as children. WriteBody fixes the order of
 * the children and delegates the connector to VConnectorWriter. Optional parts are tested one by
 * one before their getters are called.
 */
#include "writers/protocol/VPhysicalAndLinkLayerWriter.h"

#include "writers/protocol/ProtocolWriterHelpers.h"
#include "writers/protocol/VConnectorWriter.h"

namespace NRoMDX30Writer {

void VPhysicalAndLinkLayerWriter::Write(const NMDX40::VPhysicalAndLinkLayer& layer) const
{
    WriteCommonElement(
        layer,
        [&layer] {
            WriteAttribute(L"ID", layer.GetId());
            if (layer.HasDepRef()) WriteAttribute(L"DEP_REF", layer.GetDepRef());
        },
        [this, &layer] { WriteBody(layer); });
}

void VPhysicalAndLinkLayerWriter::WriteBody(const NMDX40::VPhysicalAndLinkLayer& layer) const
{
    WriteTextChild(L"NAME", layer.GetName());
    WriteEnumChild(L"CIRCUITRY", layer.GetCircuitry(), "Circuitry");
    // The connector stands between circuitry and data rate, so its nested output must come before
    // the calls below.
    if (layer.HasConnector()) VConnectorWriter().Write(layer.GetConnector());
    WriteTextChild(L"DATA_RATE", layer.GetDataRate());
    WriteTextChild(L"ADDRESS_SIZE", layer.GetAddressSize());
    WriteTextChild(L"PHYSICAL_ADDRESS", layer.GetPhysicalAddress());
    if (layer.HasFunctionalAddress()) WriteTextChild(L"FUNCTIONAL_ADDRESS", layer.GetFunctionalAddress());
    // This check does not depend on the one before: a layer with a secondary but no primary
    // functional address still gets the secondary child.
    if (layer.HasSecondaryFunctionalAddress())
        WriteTextChild(L"SECONDARY_FUNCTIONAL_ADDRESS", layer.GetSecondaryFunctionalAddress());
    if (layer.HasResponseAddress()) WriteTextChild(L"RESPONSE_ADDRESS", layer.GetResponseAddress());
    if (layer.HasUudtResponseAddresses()) {
        // Opened before the entries are counted, so present also when empty;
        // the container is no model element: no comment, no instructions.
        const VWrapperElement wrapper(L"UUDT_RESPONSE_ADDRESSES", nullptr);
        WriteTextChildPerEntry(L"UUDT_ADDRESS", layer.UudtResponseAddresses());
    }
}

} // namespace NRoMDX30Writer
