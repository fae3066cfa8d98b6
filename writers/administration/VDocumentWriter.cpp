/*
 * Writes one specification document as text children, with an ID attribute if it has one.
 */
#include "writers/administration/VDocumentWriter.h"

namespace NRoMDX30Writer {

void VDocumentWriter::Write(const NMDX40::VDocument& document) const
{
    WriteCommonElement(
        document, [&document] { if (document.HasId()) WriteAttribute(L"ID", document.GetId()); }, [this, &document] { WriteBody(document); });
}

void VDocumentWriter::WriteBody(const NMDX40::VDocument& document) const
{
    // Name and publisher are written without a presence test. A document with only ID, name,
    // publisher and version set yields NAME, PUBLISHER and VERSION, in that order.
    WriteTextChild(L"NAME", document.GetName());
    if (document.HasShortname()) WriteTextChild(L"SHORTNAME", document.GetShortname());
    WriteTextChild(L"PUBLISHER", document.GetPublisher());
    if (document.HasVersion()) WriteTextChild(L"VERSION", document.GetVersion());
    if (document.HasDocumentNumber()) WriteTextChild(L"DOCUMENT_NUMBER", document.GetDocumentNumber());
}

} // namespace NRoMDX30Writer
