#include "writers/protocol/VMemorySizeParameterWriter.h"

namespace NRoMDX30Writer {

void VMemorySizeParameterWriter::Write(const NMDX40::VMemorySizeParameter& element) const
{
    WriteCommonElement(element, NoAttributes, [&] { WriteBody(element); });
}

void VMemorySizeParameterWriter::WriteBody(const NMDX40::VMemorySizeParameter& element) const
{
    WriteTextChild(L"MIN_MEMORY_SIZE_PARAMETER", element.GetMinMemorySizeParameter());
    WriteTextChild(L"MAX_MEMORY_SIZE_PARAMETER", element.GetMaxMemorySizeParameter());
}

} // namespace NRoMDX30Writer
