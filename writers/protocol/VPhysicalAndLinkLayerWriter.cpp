#include "writers/protocol/VPhysicalAndLinkLayerWriter.h"

#include "writers/protocol/ProtocolWriterHelpers.h"
#include "writers/protocol/VConnectorWriter.h"

namespace NRoMDX30Writer {

void VPhysicalAndLinkLayerWriter::Write(const NMDX40::VPhysicalAndLinkLayer& element) const
{
    WriteCommonElement(
        element,
        [&] {
            WriteAttribute(L"ID", element.GetId());
            if (element.HasDepRef()) WriteAttribute(L"DEP_REF", element.GetDepRef());
        },
        [&] { WriteBody(element); });
}

void VPhysicalAndLinkLayerWriter::WriteBody(const NMDX40::VPhysicalAndLinkLayer& element) const
{
    WriteTextChild(L"NAME", element.GetName());
    WriteEnumChild(
        L"CIRCUITRY", element.GetCircuitry(), 3,
        [](NMDX40::VCircuitry value) { return NMDX40::VEnumMapper::Instance().GetCircuitryStr(value); },
        L"Invalid Enum Value : 'Circuitry' of type 'Circuitry'");
    if (element.HasConnector()) VConnectorWriter().Write(element.GetConnector());
    WriteTextChild(L"DATA_RATE", element.GetDataRate());
    WriteTextChild(L"ADDRESS_SIZE", element.GetAddressSize());
    WriteTextChild(L"PHYSICAL_ADDRESS", element.GetPhysicalAddress());
    if (element.HasFunctionalAddress()) WriteTextChild(L"FUNCTIONAL_ADDRESS", element.GetFunctionalAddress());
    if (element.HasSecondaryFunctionalAddress())
        WriteTextChild(L"SECONDARY_FUNCTIONAL_ADDRESS", element.GetSecondaryFunctionalAddress());
    if (element.HasResponseAddress()) WriteTextChild(L"RESPONSE_ADDRESS", element.GetResponseAddress());
    if (element.HasUudtResponseAddresses()) {
        // Opened before the entries are counted, so present also when empty;
        // the container is no model element: no comment, no instructions.
        NOrvaneUtil::NXml::VLazyMarkupElement wrapper(&TokenWriter(), L"UUDT_RESPONSE_ADDRESSES", 0, 0);
        wrapper.EnsureOpen();
        WriteTextChildPerEntry(L"UUDT_ADDRESS", element.UudtResponseAddresses());
    }
}

} // namespace NRoMDX30Writer
