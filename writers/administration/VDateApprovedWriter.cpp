#include "writers/administration/VDateApprovedWriter.h"

#include "writers/administration/DateElement.h"

namespace NRoMDX30Writer {

void VDateApprovedWriter::Write(const NMDX40::VDateApproved& element) const
{
    WriteCommonElement(element, NoAttributes, [&] { WriteBody(element); });
}

void VDateApprovedWriter::WriteBody(const NMDX40::VDateApproved& element) const { WriteDateBody(element); }

} // namespace NRoMDX30Writer
