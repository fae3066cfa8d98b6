// The ECU data section: data identifiers with their access rights, sub-fields
// and data definitions with their parameter types and ranges, routines,
// memory areas, configuration data and security data, as their writers write
// them. The diagnostic trouble codes have a file of their own.
#include "report/VDowngradeWalk.h"

namespace NRoMDX30Writer {
namespace NReport {

namespace {

// --- data identifiers

// Readable, writeable, periodic, downloadable and uploadable: attributes only.
template <class AccessRight>
void WalkAccessRight(VDowngradeWalk& walk, const AccessRight& right)
{
    VElement element(walk, right);
    walk.CommentAndInstructionsLeftOut(right);
    // Services and sessions are passed on unasked, security only when present. A type used with
    // this template must offer these getters, since it is bound to them by name alone.
    walk.References(L"SERVICE_REFS", right.GetServiceRefs());
    walk.References(L"SESSION_REFS", right.GetSessionRefs());
    if (right.HasSecurityRefs()) walk.References(L"SECURITY_REFS", right.GetSecurityRefs());
}

void WalkControllable(VDowngradeWalk& walk, const NMDX40::VControllable& controllable)
{
    // Not an access right as above: controllables come from a collection, so kMember is passed,
    // and they add the IOCP references and optionally sub-fields.
    VElement element(walk, controllable, nullptr, kMember);
    walk.CommentAndInstructionsLeftOut(controllable);
    walk.References(L"SERVICE_REFS", controllable.GetServiceRefs());
    walk.References(L"SESSION_REFS", controllable.GetSessionRefs());
    if (controllable.HasSecurityRefs()) walk.References(L"SECURITY_REFS", controllable.GetSecurityRefs());
    walk.References(L"IOCP_REFS", controllable.GetIocpRefs());
    if (controllable.HasSubFieldRefs()) walk.References(L"SUB_FIELD_REFS", controllable.GetSubFieldRefs());
}

void WalkScalable(VDowngradeWalk& walk, const NMDX40::VScalable& scalable)
{
    VElement element(walk, scalable);
    walk.CommentAndInstructionsLeftOut(scalable);
    walk.References(L"SERVICE_REFS", scalable.GetServiceRefs());
    walk.References(L"SESSION_REFS", scalable.GetSessionRefs());
}

// Written also when empty, but never with a comment or processing instructions.
void WalkDidAccessParameters(VDowngradeWalk& walk, const NMDX40::VDidAccessParameters& parameters)
{
    // There is no early return for an empty set here, in contrast to WalkMemoryAccessParameters,
    // which drops its element when no access is granted.
    VElement element(walk, parameters);
    walk.CommentAndInstructionsLeftOut(parameters);
    if (parameters.HasReadable()) WalkAccessRight(walk, parameters.GetReadable());
    if (parameters.HasWriteable()) WalkAccessRight(walk, parameters.GetWriteable());
    if (parameters.HasPeriodic()) WalkAccessRight(walk, parameters.GetPeriodic());
    if (parameters.HasControllable())
        WalkUnwrapped(walk, parameters.Controllable(),
                      [&](const NMDX40::VControllable& controllable) { WalkControllable(walk, controllable); });
    if (parameters.HasScalable()) WalkScalable(walk, parameters.GetScalable());
}

void WalkSubFields(VDowngradeWalk& walk, const NMDX40::VSubFieldCollection& subFields)
{
    WalkUnwrapped(walk, subFields, [&](const NMDX40::VSubField& subField) { WalkSubField(walk, subField); });
}

void WalkDid(VDowngradeWalk& walk, const NMDX40::VDid& did)
{
    // Naming VReferenceable picks that base's GetId, and a call qualified this way is not
    // dispatched virtually: an override in a derived class would be passed over.
    VElement element(walk, did, did.NMDX40::VReferenceable::GetId(), kMember);
    if (did.HasDepRef()) walk.References(L"DEP_REF", did.GetDepRef());
    walk.EnumerationValue(L"DID_TYPE", did.GetDidType(), 5, "DidType");
    if (did.HasAccessParameters()) WalkDidAccessParameters(walk, did.GetAccessParameters());
    // DIDs may lack sub-fields; WalkSubFields itself asks nothing, so the question belongs to the
    // caller.
    if (did.HasSubField()) WalkSubFields(walk, did.SubField());
    if (did.HasImplementationStatus()) WalkImplementationStatus(walk, did.GetImplementationStatus());
}

// --- parameter types and value ranges

void WalkNumericParameters(VDowngradeWalk& walk, const NMDX40::VNumericParameters& parameters)
{
    VElement element(walk, parameters);
    // Resolution is the one part of the numeric parameters that is looked at here; without it the
    // element is opened and closed with nothing in between.
    if (parameters.HasResolution()) {
        const NMDX40::VResolution& resolution = parameters.GetResolution();
        VElement resolutionElement(walk, resolution);
        walk.CommentAndInstructionsLeftOut(resolution);
    }
}

template <class TextParameters>
void WalkTextParameters(VDowngradeWalk& walk, const TextParameters& parameters)
{
    VElement element(walk, parameters);
    walk.EnumerationValue(L"JUSTIFICATION", parameters.GetJustification(), 3, "Justification");
}

void WalkEnumeratedParameters(VDowngradeWalk& walk, const NMDX40::VEnumMemberCollection& members)
{
    // The collection is itself the parameter type, so there is no object around it to open an
    // element for: the wrapper is named here and holds the members.
    WalkWrapped(
        walk, L"ENUMERATED_PARAMETERS", members,
        [&](const NMDX40::VEnumMember& member) {
            VElement element(walk, member, IdIf(member.HasId(), member.GetId()), kMember);
            if (member.HasDepRef()) walk.References(L"DEP_REF", member.GetDepRef());
        },
        false);
}

// Every test is asked by itself, as the writer does.
void WalkParameterTypeChoice(VDowngradeWalk& walk, const NMDX40::IParameterTypeChoice& choice)
{
    // The flag comes first, then a cast that gives null for another type, as in
    // WalkChoiceAlternative. The outer tests have no braces, so an else added after one of them
    // would bind to the inner cast test and not to the flag.
    if (choice.IsNumericParameters())
        if (const auto* pNumeric = dynamic_cast<const NMDX40::VNumericParameters*>(&choice))
            WalkNumericParameters(walk, *pNumeric);
    // Here the alternative is a whole collection and not a parameter object: the cast leads from
    // the choice interface to the members.
    if (choice.IsEnumeratedParameters())
        if (const auto* pMembers = dynamic_cast<const NMDX40::VEnumMemberCollection*>(&choice))
            WalkEnumeratedParameters(walk, *pMembers);
    if (choice.IsAsciiParameters())
        if (const auto* pAscii = dynamic_cast<const NMDX40::VAsciiParameters*>(&choice))
            WalkTextParameters(walk, *pAscii);
    if (choice.IsBcdParameters())
        if (const auto* pBcd = dynamic_cast<const NMDX40::VBcdParameters*>(&choice)) WalkTextParameters(walk, *pBcd);
}

void WalkDataDefinition(VDowngradeWalk& walk, const NMDX40::VDataDefinition& definition)
{
    VElement element(walk, definition, IdIf(definition.HasId(), definition.GetId()));
    walk.EnumerationValue(L"DATA_TYPE", definition.GetDataType(), 9, "DataType");
    if (definition.HasParameterTypeChoice()) WalkParameterTypeChoice(walk, definition.GetParameterTypeChoice());
}

// One body for read, write and control ranges, which need nothing beyond their element; the type
// parameter keeps their own types visible to VElement.
template <class Range>
void WalkRange(VDowngradeWalk& walk, const Range& range)
{
    VElement element(walk, range, nullptr, kMember);
}

void WalkNumericRanges(VDowngradeWalk& walk, const NMDX40::VNumericRanges& ranges)
{
    // All three must be missing for the drop. With a write range alone the test fails, the element
    // is opened and only the middle block below runs; with none, the finding is made and no
    // element is opened.
    if (!ranges.HasReadRange() && !ranges.HasWriteRange() && !ranges.HasControlRange()) {
        walk.ReportDroppedChild(FindingKind::EmptyElementDropped, TagOf(ranges), nullptr,
                                "not written: it has no read, write or control ranges");
        return;
    }
    VElement element(walk, ranges);
    walk.CommentAndInstructionsLeftOut(ranges);
    if (ranges.HasReadRange())
        WalkUnwrapped(walk, ranges.ReadRange(), [&](const NMDX40::VReadRange& range) { WalkRange(walk, range); });
    if (ranges.HasWriteRange())
        WalkUnwrapped(walk, ranges.WriteRange(), [&](const NMDX40::VWriteRange& range) { WalkRange(walk, range); });
    if (ranges.HasControlRange())
        WalkUnwrapped(walk, ranges.ControlRange(),
                      [&](const NMDX40::VControlRange& range) { WalkRange(walk, range); });
}

// --- routines

void WalkSequenceOf(VDowngradeWalk& walk, const NMDX40::VSequenceOf& sequence)
{
    VElement element(walk, sequence, IdIf(sequence.HasId(), sequence.GetId()));
    WalkSubFields(walk, sequence.SubField());
}

void WalkRoutineParam(VDowngradeWalk& walk, const NMDX40::VRoutineParam& param)
{
    VElement element(walk, param, IdIf(param.HasId(), param.GetId()), kMember);
    // Sub-fields and a sequence are independent, so a parameter may bring both; the sequence then
    // leads back to WalkSubFields for its own.
    if (param.HasSubField()) WalkSubFields(walk, param.SubField());
    if (param.HasSequenceOf()) WalkSequenceOf(walk, param.GetSequenceOf());
}

// The "ROUTINE_REQUEST_PARAMETERS" or "ROUTINE_RESPONSE_PARAMETERS" wrapper
// stands for the model's parameter set: the set's own comment is lost, the
// comment of its parameter collection is written inside the wrapper.
template <class ParameterSet>
void WalkRoutineParameterWrapper(VDowngradeWalk& walk, const wchar_t* pWrapper, const ParameterSet& set)
{
    // Opened by tag name and not from an object, because the wrapper's name depends on the role
    // the set plays. It must exist before the next call, so that the loss of the set's comment
    // falls inside it.
    VElement wrapper(walk, pWrapper);
    walk.CommentAndInstructionsLeftOut(set);
    // Goes over the members by hand and leaves the collection's comment alone, since that one is
    // written. RoutineParam() is called again for each comparison with End, so the loop relies on
    // it returning the same collection every time.
    for (auto it = set.RoutineParam().Begin(); it != set.RoutineParam().End(); ++it) WalkRoutineParam(walk, *it);
}

// Start and stop parameters: dropped without request and response parameters.
template <class StartOrStop>
void WalkStartOrStopParameters(VDowngradeWalk& walk, const StartOrStop& parameters)
{
    const wchar_t* pId = IdIf(parameters.HasId(), parameters.GetId());
    // Either set keeps the element: with a response set only, the test fails, the request block
    // below is skipped and the response block runs. What counts is that the set is there; whether
    // it has members is not asked.
    if (!parameters.HasRoutineRequestParameters() && !parameters.HasRoutineResponseParameters()) {
        walk.ReportDroppedChild(FindingKind::EmptyElementDropped, TagOf(parameters), pId,
                                "not written: it has neither request nor response parameters");
        return;
    }
    VElement element(walk, parameters, pId);
    walk.CommentAndInstructionsLeftOut(parameters);
    if (parameters.HasRoutineRequestParameters())
        WalkRoutineParameterWrapper(walk, L"ROUTINE_REQUEST_PARAMETERS", parameters.RoutineRequestParameters());
    if (parameters.HasRoutineResponseParameters())
        WalkRoutineParameterWrapper(walk, L"ROUTINE_RESPONSE_PARAMETERS", parameters.RoutineResponseParameters());
}

void WalkRequestResultsParameters(VDowngradeWalk& walk, const NMDX40::VRoutineRequestResultsParameters& parameters)
{
    const wchar_t* pId = IdIf(parameters.HasId(), parameters.GetId());
    // For request results only the response set is asked about, so that alone decides; this is
    // also why they do not share WalkStartOrStopParameters, which asks about requests too.
    if (!parameters.HasRoutineResponseParameters()) {
        walk.ReportDroppedChild(FindingKind::EmptyElementDropped, TagOf(parameters), pId,
                                "not written: it has no response parameters");
        return;
    }
    VElement element(walk, parameters, pId);
    walk.CommentAndInstructionsLeftOut(parameters);
    WalkRoutineParameterWrapper(walk, L"ROUTINE_RESPONSE_PARAMETERS", parameters.RoutineResponseParameters());
}

void WalkRoutine(VDowngradeWalk& walk, const NMDX40::VRoutine& routine)
{
    VElement element(walk, routine, routine.NMDX40::VReferenceable::GetId(), kMember);
    walk.References(L"SESSION_REFS", routine.GetSessionRefs());
    if (routine.HasSecurityRefs()) walk.References(L"SECURITY_REFS", routine.GetSecurityRefs());
    if (routine.HasDepRef()) walk.References(L"DEP_REF", routine.GetDepRef());
    walk.EnumerationValue(L"RESTART_WHILE_RUNNING", routine.GetRestartWhileRunning(), 3, "ConstraintYesNo");
    // Start and stop have the same shape and share one template, results have a function of their
    // own. Each may end in a finding instead of an element, and the walk of the routine goes on
    // regardless.
    if (routine.HasRoutineStartParameters()) WalkStartOrStopParameters(walk, routine.GetRoutineStartParameters());
    if (routine.HasRoutineStopParameters()) WalkStartOrStopParameters(walk, routine.GetRoutineStopParameters());
    if (routine.HasRoutineRequestResultsParameters())
        WalkRequestResultsParameters(walk, routine.GetRoutineRequestResultsParameters());
    if (routine.HasResultsInvalidationConditions()) {
        const NMDX40::VResultsInvalidationConditions& conditions = routine.GetResultsInvalidationConditions();
        VElement conditionsElement(walk, conditions);
        walk.CommentAndInstructionsLeftOut(conditions);
    }
    if (routine.HasImplementationStatus()) WalkImplementationStatus(walk, routine.GetImplementationStatus());
}

// --- memory areas

void WalkMemoryAccessParameters(VDowngradeWalk& walk, const NMDX40::VMemoryAccessParameters& parameters)
{
    // Holds only when none of the four is granted; one is enough to keep the element. A DID's
    // access parameters are treated otherwise and are opened even when empty. A further kind of
    // access must be added both here and below, or an element holding only that would be given as
    // dropped.
    if (!parameters.HasReadable() && !parameters.HasWriteable() && !parameters.HasDownloadable() &&
        !parameters.HasUploadable()) {
        walk.ReportDroppedChild(FindingKind::EmptyElementDropped, TagOf(parameters), nullptr,
                                "not written: it grants no readable, writeable, downloadable or uploadable access");
        return;
    }
    VElement element(walk, parameters);
    walk.CommentAndInstructionsLeftOut(parameters);
    if (parameters.HasReadable()) WalkAccessRight(walk, parameters.GetReadable());
    if (parameters.HasWriteable()) WalkAccessRight(walk, parameters.GetWriteable());
    if (parameters.HasDownloadable()) WalkAccessRight(walk, parameters.GetDownloadable());
    if (parameters.HasUploadable()) WalkAccessRight(walk, parameters.GetUploadable());
}

void WalkMemoryParam(VDowngradeWalk& walk, const NMDX40::VMemoryParam& param)
{
    VElement element(walk, param, IdIf(param.HasId(), param.GetId()), kMember);
    if (param.HasMemoryArchitecture())
        walk.EnumerationValue(L"MEMORY_ARCHITECTURE", param.GetMemoryArchitecture(), 3, "ConstraintEndian");
    WalkSubFields(walk, param.SubField());
}

void WalkMemoryArea(VDowngradeWalk& walk, const NMDX40::VMemoryArea& area)
{
    VElement element(walk, area, IdIf(area.HasId(), area.GetId()), kMember);
    if (area.HasDepRef()) walk.References(L"DEP_REF", area.GetDepRef());
    if (area.HasAccessParameters()) WalkMemoryAccessParameters(walk, area.GetAccessParameters());
    if (area.HasMemoryParam())
        WalkUnwrapped(walk, area.MemoryParam(), [&](const NMDX40::VMemoryParam& param) { WalkMemoryParam(walk, param); });
}

// --- configuration data

// CDP MSB, ECCC parameter number and sub-parameter MSB: text elements.
template <class Entry>
void WalkConfigurationEntry(VDowngradeWalk& walk, const Entry& entry)
{
    // The entry types share this body because they all lose their comment and instructions and
    // have an optional ID and dependency. It is called at different depths: for ECCC numbers
    // directly under the wrapper, for the two MSB kinds from inside a CDID or JLRVC number.
    VElement element(walk, entry, IdIf(entry.HasId(), entry.GetId()), kMember);
    walk.CommentAndInstructionsLeftOut(entry);
    if (entry.HasDepRef()) walk.References(L"DEP_REF", entry.GetDepRef());
}

void WalkConfigurationData(VDowngradeWalk& walk, const NMDX40::VConfigurationData& data)
{
    // One collection is enough to keep the element. With ECCC data alone the test fails, the
    // element is opened and only the ECCC block runs. The Has methods decide; the number of
    // members is not looked at.
    if (!data.HasCdidCollection() && !data.HasEcccParamNumberCollection() && !data.HasJlrvcParmNumberCollection()) {
        walk.ReportDroppedChild(FindingKind::EmptyElementDropped, TagOf(data), nullptr,
                                "not written: it has none of GCC, ECCC and JLRVC data");
        return;
    }
    VElement element(walk, data);
    walk.CommentAndInstructionsLeftOut(data);
    if (data.HasCdidCollection())
        WalkWrapped(walk, L"GCC_DATA", data.CdidCollection(), [&](const NMDX40::VCdid& cdid) {
            // Two levels: the CDID's element still exists while its CDP MSB entries are walked, so
            // they lie inside it.
            VElement cdidElement(walk, cdid, IdIf(cdid.HasId(), cdid.GetId()), kMember);
            WalkUnwrapped(walk, cdid.CdpMsb(), [&](const NMDX40::VCdpMsb& msb) { WalkConfigurationEntry(walk, msb); });
        });
    if (data.HasEcccParamNumberCollection())
        WalkWrapped(walk, L"ECCC_DATA", data.EcccParamNumberCollection(),
                    [&](const NMDX40::VEcccParamNumber& number) { WalkConfigurationEntry(walk, number); });
    if (data.HasJlrvcParmNumberCollection())
        WalkWrapped(walk, L"JLRVC_DATA", data.JlrvcParmNumberCollection(), [&](const NMDX40::VJlrvcParmNumber& number) {
            VElement numberElement(walk, number, IdIf(number.HasId(), number.GetId()), kMember);
            WalkUnwrapped(walk, number.SubParmMsb(),
                          [&](const NMDX40::VSubParmMsb& msb) { WalkConfigurationEntry(walk, msb); });
        });
}

// --- security data

void WalkFixedBytes(VDowngradeWalk& walk, const NMDX40::VFixedBytes& fixedBytes)
{
    VElement element(walk, fixedBytes, IdIf(fixedBytes.HasId(), fixedBytes.GetId()), kMember);
    walk.CommentAndInstructionsLeftOut(fixedBytes);
    walk.References(L"SECURITY_REFS", fixedBytes.GetSecurityRefs());
    // Checked only when set. The last argument words the outcome: the attribute is left out, while
    // the walk of the fixed bytes goes on.
    if (fixedBytes.HasEncrypted())
        walk.EnumerationValue(L"ENCRYPTED", fixedBytes.GetEncrypted(), 3, "ConstraintYesNo",
                              "the attribute is left out");
    if (fixedBytes.HasDidRef()) walk.References(L"DID_REF", fixedBytes.GetDidRef());
    const NMDX40::VFixedByteCollection& bytes = fixedBytes.FixedBytes();
    // With three bytes in the list the finding begins "3 FIXED_BYTE values are not written", with
    // one byte "1 FIXED_BYTE value is not written". An empty list makes no such finding, but the
    // collection's own comment and instructions are dealt with in either case.
    if (fixedBytes.HasEncryptedBytes()) {
        // The encrypted block replaces the byte list, and all it holds.
        if (!bytes.IsEmpty())
            walk.Report(FindingKind::FixedByteListDropped,
                        std::to_string(bytes.Count()) + " FIXED_BYTE " + (bytes.Count() == 1 ? "value is" : "values are") +
                            " not written: ENCRYPTED_BYTES takes the place of the byte list");
        walk.CollectionCommentAndInstructionsLeftOut(bytes);
        // Without this return the replaced bytes would be walked as if they were written.
        return;
    }
    WalkUnwrapped(walk, bytes, [&](const NMDX40::VFixedByte& byte) {
        VElement byteElement(walk, byte, nullptr, kMember);
        walk.CommentAndInstructionsLeftOut(byte);
    });
}

void WalkSecurityData(VDowngradeWalk& walk, const NMDX40::VSecurityData& data)
{
    VElement element(walk, data);
    walk.CommentAndInstructionsLeftOut(data);
    if (data.HasFixedBytes())
        WalkUnwrapped(walk, data.FixedBytes(),
                      [&](const NMDX40::VFixedBytes& fixedBytes) { WalkFixedBytes(walk, fixedBytes); });
    if (data.HasFalseAccessData())
        WalkUnwrapped(walk, data.FalseAccessData(), [&](const NMDX40::VFalseAccessData& falseAccess) {
            VElement falseAccessElement(walk, falseAccess, IdIf(falseAccess.HasId(), falseAccess.GetId()), kMember);
            walk.References(L"SECURITY_REFS", falseAccess.GetSecurityRefs());
        });
}

} // namespace

// Also called for the sub-fields of extended data records, so it stands outside the unnamed
// namespace. A rule changed here changes for DIDs, sequences, routine and memory parameters and
// extended data alike.
void WalkSubField(VDowngradeWalk& walk, const NMDX40::VSubField& subField)
{
    VElement element(walk, subField, IdIf(subField.HasId(), subField.GetId()), kMember);
    if (subField.HasDepRef()) walk.References(L"DEP_REF", subField.GetDepRef());
    if (subField.HasDataDefiniton()) WalkDataDefinition(walk, subField.GetDataDefinition());
    // The two exclude each other: with both in the model, neither is written.
    if (subField.HasNumericRanges() && subField.HasUncontrollableEnumValues()) {
        // This case has to be tested first. Going by the branches below alone, a sub-field with
        // both would be taken for one with ranges only, and the loss of the other part would go
        // unmentioned. Nothing inside either part is walked, since neither goes out.
        walk.Report(FindingKind::RangesAndUncontrollableValuesDropped,
                    "neither NUMERIC_RANGES nor UNCONTROLLABLE_ENUM_VALUES is written: the document holds one of "
                    "them, the model has both");
    } else if (subField.HasNumericRanges()) {
        // May still end in a finding: a ranges object without read, write or control range is
        // dropped there.
        WalkNumericRanges(walk, subField.GetNumericRanges());
    } else if (subField.HasUncontrollableEnumValues()) {
        const NMDX40::VUncontrollableEnumValues& values = subField.GetUncontrollableEnumValues();
        VElement valuesElement(walk, values);
        walk.CommentAndInstructionsLeftOut(values);
        walk.References(L"ENUM_REFS", values.GetEnumRefs());
    }
}

void WalkEcuData(VDowngradeWalk& walk, const NMDX40::VEcuData& ecuData)
{
    VElement element(walk, ecuData);
    // DIDs and routines are walked unasked, the other parts only when present. The trouble codes
    // come between the two, so the calls cannot simply be grouped by kind.
    WalkWrapped(walk, L"DATA_IDENTIFIERS", ecuData.DidCollection(), [&](const NMDX40::VDid& did) { WalkDid(walk, did); });
    if (ecuData.HasDiagnosticTroubleCodes()) WalkDiagnosticTroubleCodes(walk, ecuData.GetDiagnosticTroubleCodes());
    WalkWrapped(walk, L"ROUTINE_IDENTIFIERS", ecuData.RoutineCollection(),
                [&](const NMDX40::VRoutine& routine) { WalkRoutine(walk, routine); });
    if (ecuData.HasMemoryAreaCollection())
        WalkWrapped(walk, L"MEMORY_AREAS", ecuData.MemoryAreaCollection(),
                    [&](const NMDX40::VMemoryArea& area) { WalkMemoryArea(walk, area); });
    // Configuration data without any of its three collections ends as a finding; security data
    // gets its element even when empty.
    if (ecuData.HasConfigurationData()) WalkConfigurationData(walk, ecuData.GetConfigurationData());
    if (ecuData.HasSecurityData()) WalkSecurityData(walk, ecuData.GetSecurityData());
}

} // namespace NReport
} // namespace NRoMDX30Writer
