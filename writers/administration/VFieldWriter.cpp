#include "writers/administration/VFieldWriter.h"

namespace NRoMDX30Writer {

void VFieldWriter::Write(const NMDX40::VField& element) const
{
    WriteCommonElement(
        element, [&] { if (element.HasId()) WriteAttribute(L"ID", element.GetId()); }, [&] { WriteBody(element); });
}

void VFieldWriter::WriteBody(const NMDX40::VField& element) const
{
    WriteTextChild(L"NAME", element.GetName());
    if (element.HasDescription()) WriteTextChild(L"DESCRIPTION", element.GetDescription());
    if (element.HasFieldValue()) WriteTextChild(L"FIELD_VALUE", element.GetFieldValue());
    if (element.HasField()) {
        const NMDX40::VFieldCollection& fields = element.Field();
        for (auto it = fields.Begin(); it != fields.End(); ++it) Write(*it);
    }
}

} // namespace NRoMDX30Writer
