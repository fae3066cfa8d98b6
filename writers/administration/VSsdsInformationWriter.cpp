/*
 * Writes the SSDS information as an element without attributes, its children in a fixed order that
 * starts with the part number.
 */
#include "writers/administration/VSsdsInformationWriter.h"

namespace NRoMDX30Writer {

void VSsdsInformationWriter::Write(const NMDX40::VSsdsInformation& information) const
{
    WriteCommonElement(information, NoAttributes, [this, &information] { WriteBody(information); });
}

void VSsdsInformationWriter::WriteBody(const NMDX40::VSsdsInformation& information) const
{
    WriteTextChild(L"SSDS_PART_NUMBER", information.GetSsdsPartNumber());
    // The notice number and the affected software are independent: either can be written without
    // the other.
    if (information.HasSsdsNoticeNumber()) WriteTextChild(L"SSDS_NOTICE_NUMBER", information.GetSsdsNoticeNumber());
    if (information.HasEcuSoftwareAffected())
        WriteEnumChild(L"ECU_SOFTWARE_AFFECTED", information.GetEcuSoftwareAffected(), "EcuSoftwareAffected");
}

} // namespace NRoMDX30Writer
