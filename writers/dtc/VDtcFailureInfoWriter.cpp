/*
 * Writes one failure of a DTC, with its attributes and then its children. WriteBody puts the
 * description and the failure type first, then continuous monitoring, routine monitoring, and last
 * the repair and implementation details. Each larger part has its own writer, called when the
 * model has that part.
 */
#include "writers/dtc/VDtcFailureInfoWriter.h"

#include "writers/administration/VImplementationStatusWriter.h"
#include "writers/dtc/VDtcContinuousParametersWriter.h"
#include "writers/dtc/VDtcRoutineFailCriteriaWriter.h"
#include "writers/dtc/VDtcRoutineMonitoringSupportedWriter.h"
#include "writers/dtc/VPossibleCauseWriter.h"

namespace NRoMDX30Writer {

void VDtcFailureInfoWriter::Write(const NMDX40::VDtcFailureInfo& failureInfo) const
{
    WriteCommonElement(failureInfo, [this, &failureInfo] { WriteAttributes(failureInfo); }, [this, &failureInfo] { WriteBody(failureInfo); });
}

void VDtcFailureInfoWriter::WriteAttributes(const NMDX40::VDtcFailureInfo& failureInfo) const
{
    // Each attribute is checked on its own, so a failure with none of them gets a start tag
    // without these attributes.
    if (failureInfo.HasId()) WriteAttribute(L"ID", failureInfo.GetId());
    if (failureInfo.HasDepRef()) WriteAttribute(L"DEP_REF", failureInfo.GetDepRef());
    if (failureInfo.HasAudience()) WriteAttribute(L"AUDIENCE", failureInfo.GetAudience());
}

void VDtcFailureInfoWriter::WriteBody(const NMDX40::VDtcFailureInfo& failureInfo) const
{
    if (failureInfo.HasDescription()) WriteTextChild(L"DESCRIPTION", failureInfo.GetDescription());
    // The FTB is written here in place: always "/>", also for an empty reference.
    if (failureInfo.HasDtcFtb()) {
        const NMDX40::VDtcFtb& ftb = failureInfo.GetDtcFtb();
        WriteAttributeOnlyElement(ftb, [&ftb] { WriteAttribute(L"FAILURE_REF", ftb.GetFailureRef()); });
    }
    // This value is written for every failure, while the parameters below follow their own Has
    // check. Neither is compared with the other here.
    WriteEnumChild(L"DTC_CONTINUOUS_MONITORING_SUPPORTED", failureInfo.GetDtcContinuousMonitoringSupported(), "DtcContinuousMonitoringSupported");
    if (failureInfo.HasDtcContinuousParameters())
        VDtcContinuousParametersWriter().Write(failureInfo.GetDtcContinuousParameters());
    if (failureInfo.HasDtcRoutineMonitoringSupported())
        VDtcRoutineMonitoringSupportedWriter().Write(failureInfo.GetDtcRoutineMonitoringSupported());
    // The criteria can be several and stand directly in the failure, each with its own routine
    // references. They do not depend on the monitoring element above.
    if (failureInfo.HasDtcRoutineFailCriteria()) {
        const VDtcRoutineFailCriteriaWriter writer;
        const NMDX40::VDtcRoutineFailCriteriaCollection& criteria = failureInfo.DtcRoutineFailCriteria();
        WriteEach(criteria, writer);
    }
    // The possible causes are grouped under one list element, whose name differs from that of the
    // collection in the model.
    if (failureInfo.HasPossibleCauseCollection()) {
        const VPossibleCauseWriter writer;
        WriteWrapper(L"FAULT_REPAIR_INFORMATION", failureInfo.PossibleCauseCollection(),
                     [&writer](const NMDX40::VPossibleCause& cause) { writer.Write(cause); });
    }
    if (failureInfo.HasEcuConnectorPin()) WriteTextChild(L"ECU_CONNECTOR_PIN", failureInfo.GetEcuConnectorPin());
    // The implementation status closes the element, so a new child placed after it would change
    // the order of the output.
    if (failureInfo.HasImplementationStatus()) VImplementationStatusWriter().Write(failureInfo.GetImplementationStatus());
}

} // namespace NRoMDX30Writer
