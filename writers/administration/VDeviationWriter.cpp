#include "writers/administration/VDeviationWriter.h"

#include "writers/administration/VDateApprovedWriter.h"
#include "writers/administration/VDateWriter.h"

namespace NRoMDX30Writer {

void VDeviationWriter::Write(const NMDX40::VDeviation& element) const
{
    WriteCommonElement(
        element, [&] { if (element.HasId()) WriteAttribute(L"ID", element.GetId()); }, [&] { WriteBody(element); });
}

void VDeviationWriter::WriteBody(const NMDX40::VDeviation& element) const
{
    WriteTextChild(L"DEVIATION_NUMBER", element.GetDeviationNumber());
    if (element.HasDate()) VDateWriter().Write(element.GetDate());
    if (element.HasDevStatus()) WriteTextChild(L"DEV_STATUS", element.GetDevStatus());
    if (element.HasDateApproved()) VDateApprovedWriter().Write(element.GetDateApproved());
    WriteTextChild(L"DESCRIPTION", element.GetDescription());
    // Besides the XML comment after the start tag, the comment stands here as an element too.
    if (element.HasComment()) WriteTextChild(L"COMMENT", element.GetComment());
}

} // namespace NRoMDX30Writer
