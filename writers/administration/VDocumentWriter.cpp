#include "writers/administration/VDocumentWriter.h"

namespace NRoMDX30Writer {

void VDocumentWriter::Write(const NMDX40::VDocument& element) const
{
    WriteCommonElement(
        element, [&] { if (element.HasId()) WriteAttribute(L"ID", element.GetId()); }, [&] { WriteBody(element); });
}

void VDocumentWriter::WriteBody(const NMDX40::VDocument& element) const
{
    WriteTextChild(L"NAME", element.GetName());
    if (element.HasShortname()) WriteTextChild(L"SHORTNAME", element.GetShortname());
    WriteTextChild(L"PUBLISHER", element.GetPublisher());
    if (element.HasVersion()) WriteTextChild(L"VERSION", element.GetVersion());
    if (element.HasDocumentNumber()) WriteTextChild(L"DOCUMENT_NUMBER", element.GetDocumentNumber());
}

} // namespace NRoMDX30Writer
