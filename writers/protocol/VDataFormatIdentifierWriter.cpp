#include "writers/protocol/VDataFormatIdentifierWriter.h"

namespace NRoMDX30Writer {

void VDataFormatIdentifierWriter::Write(const NMDX40::VDataFormatIdentifier& element) const
{
    WriteCommonElement(element, NoAttributes, [&] { WriteBody(element); });
}

void VDataFormatIdentifierWriter::WriteBody(const NMDX40::VDataFormatIdentifier& element) const
{
    WriteTextChild(L"NAME", element.GetName());
    WriteUIntChild(L"NUMBER", element.GetNumber()); // decimal, unlike service and session numbers
    if (element.HasDescription()) WriteTextChild(L"DESCRIPTION", element.GetDescription());
}

} // namespace NRoMDX30Writer
