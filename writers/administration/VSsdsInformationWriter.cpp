#include "writers/administration/VSsdsInformationWriter.h"

namespace NRoMDX30Writer {

void VSsdsInformationWriter::Write(const NMDX40::VSsdsInformation& element) const
{
    WriteCommonElement(element, NoAttributes, [&] { WriteBody(element); });
}

void VSsdsInformationWriter::WriteBody(const NMDX40::VSsdsInformation& element) const
{
    WriteTextChild(L"SSDS_PART_NUMBER", element.GetSsdsPartNumber());
    if (element.HasSsdsNoticeNumber()) WriteTextChild(L"SSDS_NOTICE_NUMBER", element.GetSsdsNoticeNumber());
    if (element.HasEcuSoftwareAffected())
        WriteEnumChild(
            L"ECU_SOFTWARE_AFFECTED", element.GetEcuSoftwareAffected(), 3,
            [](unsigned int value) { return NMDX40::VEnumMapper::Instance().GetConstraintYesNoStr(value); },
            L"Invalid Enum Value : 'EcuSoftwareAffected' of type 'ConstraintYesNo'");
}

} // namespace NRoMDX30Writer
