/*
 * Writes a data format identifier without attributes of its own: Write supplies WriteBody as the
 * content, which puts out name, number and description in that order.
 */
#include "writers/protocol/VDataFormatIdentifierWriter.h"

namespace NRoMDX30Writer {

void VDataFormatIdentifierWriter::Write(const NMDX40::VDataFormatIdentifier& identifier) const
{
    WriteCommonElement(identifier, NoAttributes, [this, &identifier] { WriteBody(identifier); });
}

void VDataFormatIdentifierWriter::WriteBody(const NMDX40::VDataFormatIdentifier& identifier) const
{
    WriteTextChild(L"NAME", identifier.GetName());
    WriteUIntChild(L"NUMBER", identifier.GetNumber()); // decimal, unlike service and session numbers
    // An absent description leaves out the child altogether.
    if (identifier.HasDescription()) WriteTextChild(L"DESCRIPTION", identifier.GetDescription());
}

} // namespace NRoMDX30Writer
