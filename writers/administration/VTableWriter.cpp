/*
 * Writes a table as an element with an optional ID, its name first and then its fields.
 */
#include "writers/administration/VTableWriter.h"

#include "writers/administration/VFieldWriter.h"

namespace NRoMDX30Writer {

void VTableWriter::Write(const NMDX40::VTable& table) const
{
    WriteCommonElement(
        table, [&table] { if (table.HasId()) WriteAttribute(L"ID", table.GetId()); }, [this, &table] { WriteBody(table); });
}

void VTableWriter::WriteBody(const NMDX40::VTable& table) const
{
    WriteTextChild(L"NAME", table.GetName());
    const VFieldWriter fieldWriter;
    // The fields are taken without a Has check and passed one by one to VFieldWriter, with no list
    // element.
    const NMDX40::VFieldCollection& fields = table.Field();
    WriteEach(fields, fieldWriter);
}

} // namespace NRoMDX30Writer
