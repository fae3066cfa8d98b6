/*
 * Writes one memory area: naming, address and size, then access parameters and the parameters it
 * contains. The last two are delegated to their own writers.
 */
#include "writers/ecudata/VMemoryAreaWriter.h"

#include "writers/ecudata/VMemoryAccessParametersWriter.h"
#include "writers/ecudata/VMemoryParamWriter.h"

namespace NRoMDX30Writer {

void VMemoryAreaWriter::Write(const NMDX40::VMemoryArea& area) const
{
    WriteCommonElement(
        area,
        [&area] {
            if (area.HasId()) WriteAttribute(L"ID", area.GetId());
            if (area.HasDepRef()) WriteAttribute(L"DEP_REF", area.GetDepRef());
        },
        [this, &area] { WriteBody(area); });
}

void VMemoryAreaWriter::WriteBody(const NMDX40::VMemoryArea& area) const
{
    // Name, short name and description are each optional; START_ADDRESS and BYTE_SIZE are written
    // for every area.
    if (area.HasName()) WriteTextChild(L"NAME", area.GetName());
    if (area.HasShortname()) WriteTextChild(L"SHORTNAME", area.GetShortname());
    if (area.HasDescription()) WriteTextChild(L"DESCRIPTION", area.GetDescription());
    WriteHex4Child(L"START_ADDRESS", area.GetStartAddress());
    // The area's size is hexadecimal, unlike the decimal size of its parameters.
    WriteHex2Child(L"BYTE_SIZE", area.GetByteSize());
    if (area.HasAccessParameters()) VMemoryAccessParametersWriter().Write(area.GetAccessParameters());
    if (area.HasMemoryParam()) {
        const VMemoryParamWriter paramWriter;
        // The parameters follow the access parameters directly, without a wrapper element.
        WriteEach(area.MemoryParam(), paramWriter);
    }
}

} // namespace NRoMDX30Writer
