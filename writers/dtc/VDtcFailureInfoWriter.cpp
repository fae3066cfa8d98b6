#include "writers/dtc/VDtcFailureInfoWriter.h"

#include "writers/administration/VImplementationStatusWriter.h"
#include "writers/dtc/VDtcContinuousParametersWriter.h"
#include "writers/dtc/VDtcRoutineFailCriteriaWriter.h"
#include "writers/dtc/VDtcRoutineMonitoringSupportedWriter.h"
#include "writers/dtc/VPossibleCauseWriter.h"

namespace NRoMDX30Writer {

void VDtcFailureInfoWriter::Write(const NMDX40::VDtcFailureInfo& element) const
{
    WriteCommonElement(element, [&] { WriteAttributes(element); }, [&] { WriteBody(element); });
}

void VDtcFailureInfoWriter::WriteAttributes(const NMDX40::VDtcFailureInfo& element) const
{
    if (element.HasId()) WriteAttribute(L"ID", element.GetId());
    if (element.HasDepRef()) WriteAttribute(L"DEP_REF", element.GetDepRef());
    if (element.HasAudience()) WriteAttribute(L"AUDIENCE", element.GetAudience());
}

void VDtcFailureInfoWriter::WriteBody(const NMDX40::VDtcFailureInfo& element) const
{
    if (element.HasDescription()) WriteTextChild(L"DESCRIPTION", element.GetDescription());
    // The FTB is written here in place: always "/>", also for an empty reference.
    if (element.HasDtcFtb()) {
        const NMDX40::VDtcFtb& ftb = element.GetDtcFtb();
        WriteAttributeOnlyElement(TagOf(ftb), [&] { WriteAttribute(L"FAILURE_REF", ftb.GetFailureRef()); });
    }
    WriteEnumChild(
        L"DTC_CONTINUOUS_MONITORING_SUPPORTED", element.GetDtcContinuousMonitoringSupported(), 3,
        [](unsigned int value) { return NMDX40::VEnumMapper::Instance().GetConstraintYesNoStr(value); },
        L"Invalid Enum Value : 'DtcContinuousMonitoringSupported' of type 'ConstraintYesNo'");
    if (element.HasDtcContinuousParameters())
        VDtcContinuousParametersWriter().Write(element.GetDtcContinuousParameters());
    if (element.HasDtcRoutineMonitoringSupported())
        VDtcRoutineMonitoringSupportedWriter().Write(element.GetDtcRoutineMonitoringSupported());
    if (element.HasDtcRoutineFailCriteria()) {
        const VDtcRoutineFailCriteriaWriter writer;
        const NMDX40::VDtcRoutineFailCriteriaCollection& criteria = element.DtcRoutineFailCriteria();
        for (auto it = criteria.Begin(); it != criteria.End(); ++it)
            writer.Write(*it);
    }
    if (element.HasPossibleCauseCollection()) {
        const VPossibleCauseWriter writer;
        WriteWrapper(L"FAULT_REPAIR_INFORMATION", element.PossibleCauseCollection(),
                     [&](const NMDX40::VPossibleCause& cause) { writer.Write(cause); });
    }
    if (element.HasEcuConnectorPin()) WriteTextChild(L"ECU_CONNECTOR_PIN", element.GetEcuConnectorPin());
    if (element.HasImplementationStatus()) VImplementationStatusWriter().Write(element.GetImplementationStatus());
}

} // namespace NRoMDX30Writer
