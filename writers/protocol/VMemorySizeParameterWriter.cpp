/*
 * Writes a memory size range as two text children, minimum before maximum, with no attributes of
 * its own.
 */
#include "writers/protocol/VMemorySizeParameterWriter.h"

namespace NRoMDX30Writer {

void VMemorySizeParameterWriter::Write(const NMDX40::VMemorySizeParameter& size) const
{
    WriteCommonElement(size, NoAttributes, [this, &size] { WriteBody(size); });
}

void VMemorySizeParameterWriter::WriteBody(const NMDX40::VMemorySizeParameter& size) const
{
    // Neither bound has a presence check, so both are passed on.
    WriteTextChild(L"MIN_MEMORY_SIZE_PARAMETER", size.GetMinMemorySizeParameter());
    WriteTextChild(L"MAX_MEMORY_SIZE_PARAMETER", size.GetMaxMemorySizeParameter());
}

} // namespace NRoMDX30Writer
