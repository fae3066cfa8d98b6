#include "writers/administration/VDateWriter.h"

#include "writers/administration/DateElement.h"

namespace NRoMDX30Writer {

void VDateWriter::Write(const NMDX40::VDate& element) const
{
    WriteCommonElement(element, NoAttributes, [&] { WriteBody(element); });
}

void VDateWriter::WriteBody(const NMDX40::VDate& element) const { WriteDateBody(element); }

} // namespace NRoMDX30Writer
