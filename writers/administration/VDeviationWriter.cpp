/*
 * Writes a deviation: its number, dates, status and description, with both dates going to their
 * own writers.
 */
#include "writers/administration/VDeviationWriter.h"

#include "writers/administration/VDateApprovedWriter.h"
#include "writers/administration/VDateWriter.h"

namespace NRoMDX30Writer {

void VDeviationWriter::Write(const NMDX40::VDeviation& deviation) const
{
    // The ID is optional here, so a deviation without one gets no ID attribute.
    WriteCommonElement(
        deviation, [&deviation] { if (deviation.HasId()) WriteAttribute(L"ID", deviation.GetId()); }, [this, &deviation] { WriteBody(deviation); });
}

void VDeviationWriter::WriteBody(const NMDX40::VDeviation& deviation) const
{
    // Number and description are written without a presence test; the parts between them depend on
    // their Has tests, and the status stands between the two dates.
    WriteTextChild(L"DEVIATION_NUMBER", deviation.GetDeviationNumber());
    if (deviation.HasDate()) VDateWriter().Write(deviation.GetDate());
    if (deviation.HasDevStatus()) WriteTextChild(L"DEV_STATUS", deviation.GetDevStatus());
    if (deviation.HasDateApproved()) VDateApprovedWriter().Write(deviation.GetDateApproved());
    WriteTextChild(L"DESCRIPTION", deviation.GetDescription());
    // Besides the XML comment after the start tag, the comment stands here as an element too.
    if (deviation.HasComment()) WriteTextChild(L"COMMENT", deviation.GetComment());
}

} // namespace NRoMDX30Writer
