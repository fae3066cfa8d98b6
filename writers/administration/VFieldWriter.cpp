/*
 * Writes a field with its name, optional description and value, and then the fields nested in it.
 */
#include "writers/administration/VFieldWriter.h"

namespace NRoMDX30Writer {

void VFieldWriter::Write(const NMDX40::VField& field) const
{
    WriteCommonElement(
        field, [&field] { if (field.HasId()) WriteAttribute(L"ID", field.GetId()); }, [this, &field] { WriteBody(field); });
}

void VFieldWriter::WriteBody(const NMDX40::VField& field) const
{
    WriteTextChild(L"NAME", field.GetName());
    if (field.HasDescription()) WriteTextChild(L"DESCRIPTION", field.GetDescription());
    if (field.HasFieldValue()) WriteTextChild(L"FIELD_VALUE", field.GetFieldValue());
    if (field.HasField()) {
        const NMDX40::VFieldCollection& fields = field.Field();
        // Nested fields come back through this writer's Write, so the recursion follows the
        // model's depth and ends at fields without children.
        WriteEach(fields, *this);
    }
}

} // namespace NRoMDX30Writer
