#include "writers/dtc/VDtcContinuousParametersWriter.h"

#include "writers/dtc/VAgedCountWriter.h"
#include "writers/dtc/VFreezeFrameRecordDataWriter.h"
#include "writers/dtc/VSnapshotRecordDataWriter.h"
#include "writers/dtc/VTestRunCriteriaWriter.h"
#include "writers/dtc/VWarningIndicatorWriter.h"

namespace NRoMDX30Writer {

void VDtcContinuousParametersWriter::Write(const NMDX40::VDtcContinuousParameters& element) const
{
    WriteCommonElement(element, NoAttributes, [&] { WriteBody(element); });
}

void VDtcContinuousParametersWriter::WriteBody(const NMDX40::VDtcContinuousParameters& element) const
{
    if (element.HasDtcMonitoringCycle()) WriteTextChild(L"DTC_MONITORING_CYCLE", element.GetDtcMonitoringCycle());
    if (element.HasOperationCycle()) {
        const NMDX40::VOperationCycle& cycle = element.GetOperationCycle();
        WriteAttributeOnlyElement(TagOf(cycle), [&] { WriteAttribute(L"OP_CYCLE_REF", cycle.GetOpCycleRef()); });
    }
    if (element.HasTestRunCriteria()) VTestRunCriteriaWriter().Write(element.GetTestRunCriteria());
    WriteTextChild(L"TEST_PERIOD", element.GetTestPeriod());
    if (element.HasAgingCounter()) {
        const NMDX40::VAgingCounter& counter = element.GetAgingCounter();
        WriteAttributeOnlyElement(TagOf(counter), [&] { WriteAttribute(L"EDR_REF", counter.GetEdrRef()); });
    }
    // The aged counts stand directly here, without their collection's comment.
    if (element.HasAgedCountCollection()) {
        const VAgedCountWriter writer;
        const NMDX40::VAgedCountCollection& counts = element.AgedCountCollection();
        for (auto it = counts.Begin(); it != counts.End(); ++it)
            writer.Write(*it);
    }
    if (element.HasFdcIncValue()) WriteTextChild(L"FDC_INC_VALUE", element.GetFdcIncValue());
    if (element.HasFdcDecValue()) WriteTextChild(L"FDC_DEC_VALUE", element.GetFdcDecValue());
    if (element.HasFdcPassFailCriteria()) WriteTextChild(L"FDC_PASS_FAIL_CRITERIA", element.GetFdcPassFailCriteria());
    if (element.HasEcuFaultAction()) WriteTextChild(L"ECU_FAULT_ACTION", element.GetEcuFaultAction());
    if (element.HasFaultSymptom()) WriteTextChild(L"FAULT_SYMPTOM", element.GetFaultSymptom());
    if (element.HasSnapshotRecordDataCollection()) {
        const VSnapshotRecordDataWriter writer;
        WriteWrapper(L"SNAPSHOT_PARAMETERS", element.SnapshotRecordDataCollection(),
                     [&](const NMDX40::VSnapshotRecordData& data) { writer.Write(data); });
    }
    if (element.HasFreezeFrameRecordData()) VFreezeFrameRecordDataWriter().Write(element.GetFreezeFrameRecordData());
    if (element.HasExtendedDataParameters()) {
        const NMDX40::VExtendedDataParameters& parameters = element.GetExtendedDataParameters();
        WriteAttributeOnlyElement(TagOf(parameters), [&] { WriteAttribute(L"EDR_REFS", parameters.GetEdrRefs()); });
    }
    if (element.HasWarningIndicatorCollection()) {
        const VWarningIndicatorWriter writer;
        WriteWrapper(L"WARNING_INDICATORS_REQUESTED", element.WarningIndicatorCollection(),
                     [&](const NMDX40::VWarningIndicator& indicator) { writer.Write(indicator); });
    }
    if (element.HasSpecialConsiderations())
        WriteTextChild(L"SPECIAL_CONSIDERATIONS", element.GetSpecialConsiderations());
}

} // namespace NRoMDX30Writer
