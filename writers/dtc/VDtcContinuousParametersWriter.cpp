/*
 * Writes the parameters of continuous monitoring as one element without attributes. WriteBody goes
 * through the children in a fixed order, from the monitoring cycle to the special considerations.
 * Plain values become text children, small references are written in place, and larger parts go to
 * their own writers. Nearly every child is optional and stands behind its own Has check, so a
 * missing one leaves no trace in the output.
 */
#include "writers/dtc/VDtcContinuousParametersWriter.h"

#include "writers/dtc/VAgedCountWriter.h"
#include "writers/dtc/VFreezeFrameRecordDataWriter.h"
#include "writers/dtc/VSnapshotRecordDataWriter.h"
#include "writers/dtc/VTestRunCriteriaWriter.h"
#include "writers/dtc/VWarningIndicatorWriter.h"

namespace NRoMDX30Writer {

void VDtcContinuousParametersWriter::Write(const NMDX40::VDtcContinuousParameters& continuous) const
{
    WriteCommonElement(continuous, NoAttributes, [this, &continuous] { WriteBody(continuous); });
}

void VDtcContinuousParametersWriter::WriteBody(const NMDX40::VDtcContinuousParameters& continuous) const
{
    if (continuous.HasDtcMonitoringCycle()) WriteTextChild(L"DTC_MONITORING_CYCLE", continuous.GetDtcMonitoringCycle());
    if (continuous.HasOperationCycle()) {
        // The same form as in VOperationCycleWriter; a change to the attribute has to be made in
        // both places.
        const NMDX40::VOperationCycle& cycle = continuous.GetOperationCycle();
        WriteAttributeOnlyElement(cycle, [&cycle] { WriteAttribute(L"OP_CYCLE_REF", cycle.GetOpCycleRef()); });
    }
    // The temporary writer lives until the end of the statement, which covers its one Write call.
    if (continuous.HasTestRunCriteria()) VTestRunCriteriaWriter().Write(continuous.GetTestRunCriteria());
    // The test period is the one child here without a Has check, so it is written for every
    // object.
    WriteTextChild(L"TEST_PERIOD", continuous.GetTestPeriod());
    if (continuous.HasAgingCounter()) {
        // VAgingCounterWriter has this same form, so the two must be kept alike.
        const NMDX40::VAgingCounter& counter = continuous.GetAgingCounter();
        WriteAttributeOnlyElement(counter, [&counter] { WriteAttribute(L"EDR_REF", counter.GetEdrRef()); });
    }
    // The aged counts stand directly here, without their collection's comment.
    if (continuous.HasAgedCountCollection()) {
        const VAgedCountWriter writer;
        const NMDX40::VAgedCountCollection& counts = continuous.AgedCountCollection();
        WriteEach(counts, writer);
    }
    if (continuous.HasFdcIncValue()) WriteTextChild(L"FDC_INC_VALUE", continuous.GetFdcIncValue());
    if (continuous.HasFdcDecValue()) WriteTextChild(L"FDC_DEC_VALUE", continuous.GetFdcDecValue());
    if (continuous.HasFdcPassFailCriteria()) WriteTextChild(L"FDC_PASS_FAIL_CRITERIA", continuous.GetFdcPassFailCriteria());
    if (continuous.HasEcuFaultAction()) WriteTextChild(L"ECU_FAULT_ACTION", continuous.GetEcuFaultAction());
    if (continuous.HasFaultSymptom()) WriteTextChild(L"FAULT_SYMPTOM", continuous.GetFaultSymptom());
    if (continuous.HasSnapshotRecordDataCollection()) {
        // In contrast to the aged counts, the snapshot data get a list element around them, named
        // here and not by the entries.
        const VSnapshotRecordDataWriter writer;
        WriteWrapper(L"SNAPSHOT_PARAMETERS", continuous.SnapshotRecordDataCollection(),
                     [&writer](const NMDX40::VSnapshotRecordData& data) { writer.Write(data); });
    }
    // Passing this check does not mean an element appears: the writer leaves out a record that has
    // neither DIDs nor a description.
    if (continuous.HasFreezeFrameRecordData()) VFreezeFrameRecordDataWriter().Write(continuous.GetFreezeFrameRecordData());
    if (continuous.HasExtendedDataParameters()) {
        const NMDX40::VExtendedDataParameters& parameters = continuous.GetExtendedDataParameters();
        // One attribute carries all the references, so there are no children to loop over.
        WriteAttributeOnlyElement(parameters, [&parameters] { WriteAttribute(L"EDR_REFS", parameters.GetEdrRefs()); });
    }
    if (continuous.HasWarningIndicatorCollection()) {
        const VWarningIndicatorWriter writer;
        WriteWrapper(L"WARNING_INDICATORS_REQUESTED", continuous.WarningIndicatorCollection(),
                     [&writer](const NMDX40::VWarningIndicator& indicator) { writer.Write(indicator); });
    }
    if (continuous.HasSpecialConsiderations())
        WriteTextChild(L"SPECIAL_CONSIDERATIONS", continuous.GetSpecialConsiderations());
}

} // namespace NRoMDX30Writer
