#include "writers/administration/VTableWriter.h"

#include "writers/administration/VFieldWriter.h"

namespace NRoMDX30Writer {

void VTableWriter::Write(const NMDX40::VTable& element) const
{
    WriteCommonElement(
        element, [&] { if (element.HasId()) WriteAttribute(L"ID", element.GetId()); }, [&] { WriteBody(element); });
}

void VTableWriter::WriteBody(const NMDX40::VTable& element) const
{
    WriteTextChild(L"NAME", element.GetName());
    const VFieldWriter fieldWriter;
    const NMDX40::VFieldCollection& fields = element.Field();
    for (auto it = fields.Begin(); it != fields.End(); ++it) fieldWriter.Write(*it);
}

} // namespace NRoMDX30Writer
