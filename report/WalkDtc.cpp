// The diagnostic trouble codes: supported lists, DTCs with their failure
// information, and the continuous monitoring parameters, as their writers
// write them.
#include "report/VDowngradeWalk.h"

namespace NRoMDX30Writer {
namespace NReport {

namespace {

// --- continuous monitoring parameters

// Attribute-only children written in place: operation cycle, aging counter,
// extended data parameters and the two supported-DID lists.
template <class Child>
void WalkReferenceOnly(VDowngradeWalk& walk, const Child& child, const wchar_t* pAttribute, const wchar_t* pList)
{
    // The attribute name comes from the caller because the children keep their lists under getters
    // of their own. For an operation cycle the call is OP_CYCLE_REF with GetOpCycleRef, for an
    // aging counter EDR_REF with GetEdrRef; name and getter must be changed together.
    VElement element(walk, child);
    walk.CommentAndInstructionsLeftOut(child);
    walk.References(pAttribute, pList);
}

void WalkTestRunCriteria(VDowngradeWalk& walk, const NMDX40::VTestRunCriteria& criteria)
{
    VElement element(walk, criteria);
    walk.CommentAndInstructionsLeftOut(criteria);
    // Inhibiting DTCs are optional and asked for first, which is why this does not go through
    // WalkReferenceOnly: that passes its list on unconditionally.
    if (criteria.HasInhibitingDtcRefs()) walk.References(L"INHIBITING_DTC_REFS", criteria.GetInhibitingDtcRefs());
}

void WalkSnapshotRecordData(VDowngradeWalk& walk, const NMDX40::VSnapshotRecordData& data)
{
    VElement element(walk, data, IdIf(data.HasId(), data.GetId()), kMember);
    // The snapshot reference is passed on unasked, the DID list only when present.
    walk.References(L"SNAPSHOT_REF", data.GetSnapshotRef());
    if (data.HasDidsSupportedBySnapshot()) {
        const NMDX40::VDidsSupportedBySnapshot& dids = data.GetDidsSupportedBySnapshot();
        WalkReferenceOnly(walk, dids, L"DID_REFS", dids.GetDidRefs());
    }
}

// Written only with its DID list or its description, and never with its
// comment or processing instructions.
void WalkFreezeFrameRecordData(VDowngradeWalk& walk, const NMDX40::VFreezeFrameRecordData& data)
{
    // Taken before the test because both outcomes need it: the finding about a dropped record
    // names it, and so does the element of a written one.
    const wchar_t* pId = IdIf(data.HasId(), data.GetId());
    // One of the two is enough. A record with only a description passes this test and skips the
    // DID list below; with neither, it is reported as dropped, its element is not opened and the
    // call for its comment and instructions is not reached.
    if (!data.HasDidsSupportedByFreezeFrame() && !data.HasDescription()) {
        walk.ReportDroppedChild(FindingKind::EmptyElementDropped, TagOf(data), pId,
                                "not written: it has neither DIDS_SUPPORTED_BY_FREEZE_FRAME nor DESCRIPTION");
        return;
    }
    VElement element(walk, data, pId);
    walk.CommentAndInstructionsLeftOut(data);
    if (data.HasDidsSupportedByFreezeFrame()) {
        const NMDX40::VDidsSupportedByFreezeFrame& dids = data.GetDidsSupportedByFreezeFrame();
        WalkReferenceOnly(walk, dids, L"DID_REFS", dids.GetDidRefs());
    }
}

void WalkContinuousParameters(VDowngradeWalk& walk, const NMDX40::VDtcContinuousParameters& parameters)
{
    // Stays open across the children below, wrapped and unwrapped alike. Each part is asked for
    // before it is fetched, so parameters without any yield just this element.
    VElement element(walk, parameters);
    if (parameters.HasOperationCycle()) {
        const NMDX40::VOperationCycle& cycle = parameters.GetOperationCycle();
        WalkReferenceOnly(walk, cycle, L"OP_CYCLE_REF", cycle.GetOpCycleRef());
    }
    if (parameters.HasTestRunCriteria()) WalkTestRunCriteria(walk, parameters.GetTestRunCriteria());
    if (parameters.HasAgingCounter()) {
        const NMDX40::VAgingCounter& counter = parameters.GetAgingCounter();
        WalkReferenceOnly(walk, counter, L"EDR_REF", counter.GetEdrRef());
    }
    if (parameters.HasAgedCountCollection())
        WalkUnwrapped(walk, parameters.AgedCountCollection(), [&](const NMDX40::VAgedCount& count) {
            // Aged counts stand directly in the parent and have no reference to pass on here, so
            // only their comment and instructions are looked at.
            VElement countElement(walk, count, nullptr, kMember);
            walk.CommentAndInstructionsLeftOut(count);
        });
    if (parameters.HasSnapshotRecordDataCollection())
        WalkWrapped(walk, L"SNAPSHOT_PARAMETERS", parameters.SnapshotRecordDataCollection(),
                    [&](const NMDX40::VSnapshotRecordData& data) { WalkSnapshotRecordData(walk, data); });
    if (parameters.HasFreezeFrameRecordData()) WalkFreezeFrameRecordData(walk, parameters.GetFreezeFrameRecordData());
    if (parameters.HasExtendedDataParameters()) {
        const NMDX40::VExtendedDataParameters& extended = parameters.GetExtendedDataParameters();
        WalkReferenceOnly(walk, extended, L"EDR_REFS", extended.GetEdrRefs());
    }
    if (parameters.HasWarningIndicatorCollection())
        WalkWrapped(walk, L"WARNING_INDICATORS_REQUESTED", parameters.WarningIndicatorCollection(),
                    [&](const NMDX40::VWarningIndicator& indicator) {
                        // Spelled out here and not done through WalkReferenceOnly, which opens its
                        // element without kMember; an indicator comes out of a collection.
                        VElement indicatorElement(walk, indicator, nullptr, kMember);
                        walk.CommentAndInstructionsLeftOut(indicator);
                        walk.References(L"WARN_REF", indicator.GetWarnRef());
                    });
}

// --- DTCs and failure information

void WalkRoutineMonitoring(VDowngradeWalk& walk, const NMDX40::VDtcRoutineMonitoringSupported& monitoring)
{
    VElement element(walk, monitoring);
    walk.CommentAndInstructionsLeftOut(monitoring);
    if (monitoring.HasRoutineRefs()) walk.References(L"ROUTINE_REFS", monitoring.GetRoutineRefs());
    // The value is the element's own and not an attribute, hence the null name. The last argument
    // words the outcome for this case, an empty element; the other enumeration call in this file
    // does without it.
    walk.EnumerationValue(nullptr, monitoring.GetBaseMember(), 3, "ConstraintYesNo",
                          "the element is written empty");
}

void WalkFailureInfo(VDowngradeWalk& walk, const NMDX40::VDtcFailureInfo& info)
{
    VElement element(walk, info, IdIf(info.HasId(), info.GetId()), kMember);
    if (info.HasDepRef()) walk.References(L"DEP_REF", info.GetDepRef());
    if (info.HasDtcFtb()) {
        const NMDX40::VDtcFtb& ftb = info.GetDtcFtb();
        WalkReferenceOnly(walk, ftb, L"FAILURE_REF", ftb.GetFailureRef());
    }
    walk.EnumerationValue(L"DTC_CONTINUOUS_MONITORING_SUPPORTED", info.GetDtcContinuousMonitoringSupported(), 3,
                          "ConstraintYesNo");
    if (info.HasDtcContinuousParameters()) WalkContinuousParameters(walk, info.GetDtcContinuousParameters());
    if (info.HasDtcRoutineMonitoringSupported()) WalkRoutineMonitoring(walk, info.GetDtcRoutineMonitoringSupported());
    if (info.HasDtcRoutineFailCriteria())
        WalkUnwrapped(walk, info.DtcRoutineFailCriteria(), [&](const NMDX40::VDtcRoutineFailCriteria& criteria) {
            VElement criteriaElement(walk, criteria, nullptr, kMember);
            walk.CommentAndInstructionsLeftOut(criteria);
            // Routine references are passed on unasked here, while WalkRoutineMonitoring asks
            // HasRoutineRefs first.
            walk.References(L"ROUTINE_REFS", criteria.GetRoutineRefs());
        });
    if (info.HasPossibleCauseCollection())
        WalkWrapped(walk, L"FAULT_REPAIR_INFORMATION", info.PossibleCauseCollection(),
                    [&](const NMDX40::VPossibleCause& cause) { VElement causeElement(walk, cause, nullptr, kMember); });
    // The same function serves DIDs and routines, so a change to its rules for empty statuses
    // affects all three.
    if (info.HasImplementationStatus()) WalkImplementationStatus(walk, info.GetImplementationStatus());
}

void WalkDtc(VDowngradeWalk& walk, const NMDX40::VDtc& dtc)
{
    VElement element(walk, dtc, IdIf(dtc.HasId(), dtc.GetId()), kMember);
    WalkUnwrapped(walk, dtc.DtcFailureInfo(), [&](const NMDX40::VDtcFailureInfo& info) { WalkFailureInfo(walk, info); });
}

void WalkExtendedDataRecord(VDowngradeWalk& walk, const NMDX40::VDtcExtendedDataRecord& record)
{
    VElement element(walk, record, record.GetId(), kMember);
    // Sub-fields go through the walk shared with DIDs, routines and memory areas, so the rule on
    // numeric ranges and uncontrollable values holds for extended data too.
    WalkUnwrapped(walk, record.SubField(), [&](const NMDX40::VSubField& subField) { WalkSubField(walk, subField); });
}

// Members of the supported lists that always write their "ID".
template <class Member>
void WalkListMember(VDowngradeWalk& walk, const Member& member)
{
    // The ID goes over without HasId, so this fits only types whose GetId can be relied on. Status
    // bits, which may lack an ID, are walked separately below.
    VElement element(walk, member, member.GetId(), kMember);
}

} // namespace

void WalkDiagnosticTroubleCodes(VDowngradeWalk& walk, const NMDX40::VDiagnosticTroubleCodes& codes)
{
    VElement element(walk, codes);
    // Status bits and failure types are walked unconditionally; the collections after them are
    // asked for first.
    WalkWrapped(walk, L"DTC_STATUS_BITS_SUPPORTED", codes.DtcStatusBitCollection(), [&](const NMDX40::VDtcStatusBit& bit) {
        VElement bitElement(walk, bit, IdIf(bit.HasId(), bit.GetId()), kMember);
    });
    WalkWrapped(walk, L"DTC_FAILURE_TYPES_SUPPORTED", codes.DtcFailureTypeCollection(),
                [&](const NMDX40::VDtcFailureType& type) { WalkListMember(walk, type); });
    if (codes.HasDtcSnapshotRecordCollection())
        WalkWrapped(walk, L"DTC_SNAPSHOT_SUPPORTED", codes.DtcSnapshotRecordCollection(),
                    [&](const NMDX40::VDtcSnapshotRecord& record) { WalkListMember(walk, record); });
    if (codes.HasDtcExtendedDataRecordCollection())
        WalkWrapped(walk, L"DTC_EXTENDED_DATA_RECORDS_SUPPORTED", codes.DtcExtendedDataRecordCollection(),
                    [&](const NMDX40::VDtcExtendedDataRecord& record) { WalkExtendedDataRecord(walk, record); });
    if (codes.HasDtcWarningIndicatorCollection())
        WalkWrapped(walk, L"DTC_WARNING_INDICATORS_SUPPORTED", codes.DtcWarningIndicatorCollection(),
                    [&](const NMDX40::VDtcWarningIndicator& indicator) { WalkListMember(walk, indicator); });
    if (codes.HasDtcOperationCycleCollection())
        WalkWrapped(walk, L"DTC_OPERATION_CYCLES_SUPPORTED", codes.DtcOperationCycleCollection(),
                    [&](const NMDX40::VDtcOperationCycle& cycle) {
                        // Not a case for WalkListMember although the ID is passed the same way: an
                        // operation cycle also loses its comment and instructions.
                        VElement cycleElement(walk, cycle, cycle.GetId(), kMember);
                        walk.CommentAndInstructionsLeftOut(cycle);
                    });
    // DTCs stand directly in the section, without a wrapper such as the supported lists above
    // have.
    if (codes.HasDtc()) WalkUnwrapped(walk, codes.Dtc(), [&](const NMDX40::VDtc& dtc) { WalkDtc(walk, dtc); });
}

} // namespace NReport
} // namespace NRoMDX30Writer
