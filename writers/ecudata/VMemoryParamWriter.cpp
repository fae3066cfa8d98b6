/*
 * Writes one parameter of a memory area, with its naming, offset, size and sub-fields.
 */
#include "writers/ecudata/VMemoryParamWriter.h"

#include "writers/ecudata/VSubFieldWriter.h"

namespace NRoMDX30Writer {

void VMemoryParamWriter::Write(const NMDX40::VMemoryParam& param) const
{
    WriteCommonElement(
        param,
        [&param] {
            if (param.HasId()) WriteAttribute(L"ID", param.GetId());
        },
        [this, &param] { WriteBody(param); });
}

void VMemoryParamWriter::WriteBody(const NMDX40::VMemoryParam& param) const
{
    if (param.HasName()) WriteTextChild(L"NAME", param.GetName());
    if (param.HasShortname()) WriteTextChild(L"SHORTNAME", param.GetShortname());
    if (param.HasDescription()) WriteTextChild(L"DESCRIPTION", param.GetDescription());
    // The offset is hexadecimal and the size decimal, so the two must keep their different
    // helpers.
    WriteHex4Child(L"BYTE_OFFSET", param.GetByteOffset());
    WriteUIntChild(L"BYTE_SIZE", param.GetByteSize());
    if (param.HasMemoryArchitecture()) {
        WriteEnumChild(L"MEMORY_ARCHITECTURE", param.GetMemoryArchitecture(), "MemoryArchitecture");
    }
    const VSubFieldWriter subFieldWriter;
    // No Has check guards the sub-fields, unlike in VDidWriter; they stand directly in the
    // parameter.
    WriteEach(param.SubField(), subFieldWriter);
}

} // namespace NRoMDX30Writer
