/*
 * Fills a model in two ways: one whose parts and references fit together, and one whose parts are
 * picked to produce findings. The Add helpers append one member below the model and hand back a
 * reference to it, so the caller sets the rest in place. The clean model is put together by one
 * function per area; these share only the model and the literal ID strings, so an ID set in one is
 * often the target of a reference in another. The lossy model is written out in a single function.
 * Both append without clearing, so they expect a fresh model.
 */
#include "report/ReportFixtures.h"

namespace NReportTest {

// No lookup is made for an ID already in use, so a second call with the same ID appends another
// member. The returned reference points into the model and must not outlive it.
NMDX40::VDid& AddDid(NMDX40::VMdx& model, const wchar_t* pId)
{
    NMDX40::VDid& did = model.MakeEcuData().MakeDidCollection().Add();
    did.SetId(pId);
    return did;
}

NMDX40::VService& AddService(NMDX40::VMdx& model, const wchar_t* pId)
{
    NMDX40::VService& service = model.MakeProtocol().MakeApplicationLayer().MakeServiceCollection().Add();
    service.SetId(pId);
    return service;
}

NMDX40::VRoutine& AddRoutine(NMDX40::VMdx& model, const wchar_t* pId)
{
    NMDX40::VRoutine& routine = model.MakeEcuData().MakeRoutineCollection().Add();
    routine.SetId(pId);
    return routine;
}

// The ID goes to the DTC, but the returned object is the failure information below it. Each call
// appends a new DTC, so this cannot put a second failure information on an existing one.
NMDX40::VDtcFailureInfo& AddFailureInfo(NMDX40::VMdx& model, const wchar_t* pDtcId)
{
    NMDX40::VDtc& dtc = model.MakeEcuData().MakeDiagnosticTroubleCodes().MakeDtc().Add();
    dtc.SetId(pDtcId);
    return dtc.MakeDtcFailureInfo().Add();
}

namespace {

void BuildAdministration(NMDX40::VMdx& model)
{
    NMDX40::VAdministration& administration = model.MakeAdministration();
    administration.SetComment(L"administration keeps its comment");
    // The ECU name gets no comment here; BuildLossyModel puts one on the same kind of element as a
    // loss.
    administration.MakeEcuNameCollection().Add().SetName(L"BCM");
    administration.MakeShortNameCollection().Add().SetDepRef(L"dep_variant");
    administration.MakeSsdsInformation().SetEcuSoftwareAffected(NMDX40::VConstraintYesNo(0));
    NMDX40::VDocumentCollection& documents = administration.MakeDocumentCollection();
    documents.SetComment(L"wrapped, so written");
    documents.Add().SetId(L"doc_spec");
    // The link IDs named here and in the next two lines are set in BuildProtocol, so renaming one
    // there leaves these references without a target.
    administration.MakeApplicationDiagnostics().SetPllRefs(L"pll_hs_can");
    administration.MakeBootloaderDiagnostics().SetPllRefs(L"pll_hs_can pll_ms_can");
    administration.MakeLegislatedDiagnostics().SetPllRefs(L"pll_ms_can");
    // The template argument picks which alternative of the choice is appended.
    NMDX40::VTable& table = administration.MakeTableFieldChoiceCollection().Add<NMDX40::VTable>();
    table.SetId(L"tab_variants");
    NMDX40::VField& field = table.MakeField().Add();
    field.SetComment(L"a field keeps its comment");
    field.MakeField().Add().SetId(L"fld_nested");
}

void BuildProtocol(NMDX40::VMdx& model)
{
    NMDX40::VProtocol& protocol = model.MakeProtocol();
    NMDX40::VPhysicalAndLinkLayer& highSpeed = protocol.MakePhysicalAndLinkLayer().Add();
    highSpeed.SetId(L"pll_hs_can");
    highSpeed.SetDepRef(L"dep_variant");
    highSpeed.MakeConnector().MakePin().Add().SetNumber(6);
    protocol.MakePhysicalAndLinkLayer().Add().SetId(L"pll_ms_can");
    NMDX40::VNetworkLayer& network = protocol.MakeNetworkLayer();
    network.SetGateway(NMDX40::VConstraintYesNo(1));
    // One attribute holds two IDs parted by a space; both sessions are added further down in this
    // function.
    network.MakeMaxMsgSize().Add().SetSessionRefs(L"ses_default ses_extended");

    NMDX40::VApplicationLayer& application = protocol.MakeApplicationLayer();
    NMDX40::VApplicationLayerTimingParameters& timing = application.MakeApplicationLayerTimingParameters();
    timing.MakeP2Max().Add().SetSessionRefs(L"ses_default");
    timing.MakeP2StarMax().Add().SetSessionRefs(L"ses_extended");
    timing.MakeS3ServerTimeout().Add().SetSessionRefs(L"ses_extended");
    application.MakeNegativeResponseCodeCollection().Add().SetId(L"nrc_31");
    NMDX40::VSessionCollection& sessions = application.MakeSessionCollection();
    sessions.SetComment(L"sessions");
    sessions.Add().SetId(L"ses_default");
    sessions.Add().SetId(L"ses_extended");
    NMDX40::VSecurityLevel& level = application.MakeSecurityLevelCollection().Add();
    level.SetId(L"sec_level1");
    // The seed and the key both point at fb_seed, which BuildEcuData creates under the security
    // data.
    level.MakeRequestSeedSf().SetSeedRef(L"fb_seed");
    level.MakeSendKeySf().SetSeedRef(L"fb_seed");

    NMDX40::VService& read = AddService(model, L"svc_read");
    read.SetSessionRefs(L"ses_default ses_extended");
    read.SetSecurityRefs(L"sec_level1");
    read.SetDepRef(L"dep_variant");
    read.MakePhysicalAddressingSupported().SetSessionRefs(L"ses_default");
    read.MakeFunctionalAddressingSupported();
    NMDX40::VSubfunctionsSupported& subfunctions = read.MakeSubfunctionsSupported();
    subfunctions.MakeSprSupported().SetSessionRefs(L"ses_default");
    NMDX40::VSubfunctionParameter& parameter = subfunctions.MakeSubfunctionParameter().Add();
    parameter.SetId(L"sf_report");
    parameter.SetParamRef(L"did_speed");  // written later in the document
    parameter.SetSessionRefs(L"ses_default");
    parameter.SetSecurityRefs(L"sec_level1");
    parameter.SetName(L"report");
    parameter.SetNumber(2);
    NMDX40::VP4Max& p4 = read.MakeP4Max().Add();
    p4.SetId(L"p4_read");
    p4.SetSessionRefs(L"ses_default");
    NMDX40::VService22SpecificParameters& parameters = read.MakeService22SpecificParametersCollection().Add();
    parameters.SetId(L"ssp_read");
    parameters.SetSessionRefs(L"ses_extended");
    parameters.SetComment(L"a parameters element keeps its comment");
    NMDX40::VNrcCollection& nrcs = read.MakeNrcCollection();
    nrcs.SetComment(L"wrapped");
    // Points at the response code added to the application layer above. This is the only NRC
    // reference in the clean model, and the reference test needs one.
    nrcs.Add().SetNrcRef(L"nrc_31");
    read.MakeImplementationStatus().SetComment(L"a COMMENT element");

    NMDX40::VService& control = AddService(model, L"svc_control");
    control.SetSessionRefs(L"ses_extended");
    NMDX40::VService2fSpecificParameters& io = control.MakeService2fSpecificParametersCollection().Add();
    // BuildEcuData names this ID in the controllable access of did_speed.
    io.MakeIoControlParameter().Add().SetId(L"iocp_short_term");
    NMDX40::VService& transfer = AddService(model, L"svc_transfer");
    transfer.SetSessionRefs(L"ses_extended");
    transfer.MakeService34SpecificParametersCollection().Add().MakeDataFormatIdentifierCollection().Add();
    // One service for each further kind of specific parameters.
    AddService(model, L"svc_clear").MakeService14SpecificParametersCollection().Add().MakeGroupOfDtcSupported().Add(L"FFFFFF");
    AddService(model, L"svc_read_memory")
        .MakeService23SpecificParametersCollection()
        .Add()
        .MakeMemorySizeParameter()
        .Add();
    AddService(model, L"svc_periodic")
        .MakeService2aSpecificParametersCollection()
        .Add()
        .MakeTransmissionModeSupported()
        .Add();
    AddService(model, L"svc_dynamic").MakeService2cSpecificParametersCollection().Add().MakeMemorySizeParameter().Add();
    // BuildEcuData uses svc_upload as the upload service of ma_eeprom, so this ID has a second
    // user besides covering its kind of parameters.
    AddService(model, L"svc_upload").MakeService35SpecificParametersCollection().Add();
    AddService(model, L"svc_write_memory").MakeService3dSpecificParametersCollection().Add();
}

// Adds four sub-fields, one for each parameter type used here: numeric, enumeration, ASCII and
// BCD. Only the first has an ID, because the controllable access and the dependency value refer to
// sf_speed.
void BuildSubFields(NMDX40::VSubFieldCollection& fields)
{
    NMDX40::VSubField& speed = fields.Add();
    speed.SetId(L"sf_speed");
    speed.SetDepRef(L"dep_variant");
    NMDX40::VDataDefinition& definition = speed.MakeDataDefiniton();
    definition.SetId(L"dd_speed");
    NMDX40::VNumericParameters& numeric = definition.MakeParameterTypeChoice<NMDX40::VNumericParameters>();
    numeric.MakeResolution().SetDenominator(10);
    NMDX40::VNumericRanges& ranges = speed.MakeNumericRanges();
    ranges.MakeReadRange().Add().SetComment(L"a range keeps its comment");
    ranges.MakeWriteRange().Add();
    ranges.MakeControlRange().Add();

    NMDX40::VSubField& state = fields.Add();
    NMDX40::VEnumMemberCollection& members =
        state.MakeDataDefiniton().MakeParameterTypeChoice<NMDX40::VEnumMemberCollection>();
    NMDX40::VEnumMember& off = members.Add();
    off.SetId(L"em_off");
    off.SetDepRef(L"dep_variant");
    // The only enumeration reference in the clean model. Without it ENUM_REFS would be absent from
    // the document and the coverage check in the reference test would fail.
    state.MakeUncontrollableEnumValues().SetEnumRefs(L"em_off");

    fields.Add().MakeDataDefiniton().MakeParameterTypeChoice<NMDX40::VAsciiParameters>();
    fields.Add().MakeDataDefiniton().MakeParameterTypeChoice<NMDX40::VBcdParameters>();
}

void BuildEcuData(NMDX40::VMdx& model)
{
    NMDX40::VEcuData& ecuData = model.MakeEcuData();
    ecuData.SetComment(L"ECU data keeps its comment");
    // AddDid below asks for this collection again and counts on getting the same one, with its
    // comment intact.
    ecuData.MakeDidCollection().SetComment(L"wrapped");
    NMDX40::VDid& did = AddDid(model, L"did_speed");
    did.SetDepRef(L"dep_variant");
    NMDX40::VDidAccessParameters& access = did.MakeAccessParameters();
    NMDX40::VReadable& readable = access.MakeReadable();
    readable.SetServiceRefs(L"svc_read");
    readable.SetSessionRefs(L"ses_default");
    readable.SetSecurityRefs(L"sec_level1");
    // Writeable and scalable access reuse svc_read: the fixture needs an ID that exists, not a
    // matching kind of service.
    access.MakeWriteable().SetServiceRefs(L"svc_read");
    access.MakePeriodic().SetSessionRefs(L"ses_extended");
    NMDX40::VControllable& controllable = access.MakeControllable().Add();
    controllable.SetServiceRefs(L"svc_control");
    controllable.SetIocpRefs(L"iocp_short_term");
    controllable.SetSubFieldRefs(L"sf_speed");
    access.MakeScalable().SetServiceRefs(L"svc_read");
    BuildSubFields(did.MakeSubField());
    NMDX40::VImplementationStatus& status = did.MakeImplementationStatus();
    // The three statuses differ on purpose of coverage: the DID's own takes the week alternative,
    // the supplier's takes the date alternative, and the OEM's has a test status without either.
    status.MakeDateDateWeekChoice<NMDX40::VDateWeek>().SetWeek(L"12");
    status.MakeSupplierTestStatus().MakeDateDateWeekChoice<NMDX40::VDate>().SetMonth(NMDX40::VMonth(3));
    status.MakeOemTestStatus().SetTestStatus(NMDX40::VTestStatus(2));

    NMDX40::VRoutine& routine = AddRoutine(model, L"rt_erase");
    routine.SetSessionRefs(L"ses_extended");
    routine.SetSecurityRefs(L"sec_level1");
    NMDX40::VRoutineStartParameters& start = routine.MakeRoutineStartParameters();
    start.SetId(L"rsp_erase");
    NMDX40::VRoutineParamCollection& requestParameters = start.MakeRoutineRequestParameters().MakeRoutineParam();
    requestParameters.SetComment(L"written in the wrapper");
    NMDX40::VRoutineParam& param = requestParameters.Add();
    param.SetId(L"rp_area");
    param.MakeSequenceOf().SetId(L"seq_area");
    // The parameter sets differ in content: the start request holds a parameter with an ID, the
    // stop response holds none, and the results response holds one with nothing set.
    routine.MakeRoutineStopParameters().MakeRoutineResponseParameters();
    routine.MakeRoutineRequestResultsParameters().MakeRoutineResponseParameters().MakeRoutineParam().Add();
    routine.MakeResultsInvalidationConditions().SetCondition(L"ignition off");

    NMDX40::VMemoryArea& area = ecuData.MakeMemoryAreaCollection().Add();
    area.SetId(L"ma_eeprom");
    // This line and the next each ask for the access parameters and count on getting the same
    // object, so that the area ends up both uploadable and downloadable.
    area.MakeAccessParameters().MakeUploadable().SetServiceRefs(L"svc_upload");
    area.MakeAccessParameters().MakeDownloadable().SetServiceRefs(L"svc_transfer");
    NMDX40::VMemoryParam& memoryParam = area.MakeMemoryParam().Add();
    memoryParam.SetMemoryArchitecture(NMDX40::VConstraintEndian(1));
    memoryParam.MakeSubField().Add().SetId(L"sf_checksum");

    NMDX40::VConfigurationData& configuration = ecuData.MakeConfigurationData();
    NMDX40::VCdid& cdid = configuration.MakeCdidCollection().Add();
    cdid.SetId(L"cdid_1");
    cdid.MakeCdpMsb().Add().SetDepRef(L"dep_variant");
    configuration.MakeEcccParamNumberCollection().Add().SetId(L"eccc_1");
    configuration.MakeJlrvcParmNumberCollection().Add().MakeSubParmMsb().Add();

    NMDX40::VSecurityData& security = ecuData.MakeSecurityData();
    NMDX40::VFixedBytes& fixedBytes = security.MakeFixedBytes().Add();
    fixedBytes.SetId(L"fb_seed");
    // fb_seed and sec_level1 refer to each other, so whichever is written first holds a reference
    // to an ID that comes later. A check that resolved references as they arrived would report one
    // of them.
    fixedBytes.SetSecurityRefs(L"sec_level1");
    fixedBytes.SetDidRef(L"did_speed");
    fixedBytes.SetEncrypted(NMDX40::VConstraintYesNo(1));
    fixedBytes.MakeFixedBytes().Add().SetValue(0xAB);
    security.MakeFalseAccessData().Add().SetSecurityRefs(L"sec_level1");
}

// The records, types and indicators come first, each with an ID, and the failure information then
// refers to them. The sub-field counter, the status bit and the freeze frame have IDs that nothing
// in the fixture refers to.
void BuildDtcs(NMDX40::VMdx& model)
{
    NMDX40::VDiagnosticTroubleCodes& codes = model.MakeEcuData().MakeDiagnosticTroubleCodes();
    codes.MakeDtcStatusBitCollection().Add().SetId(L"sb_test_failed");
    codes.MakeDtcFailureTypeCollection().Add().SetId(L"ft_open");
    codes.MakeDtcSnapshotRecordCollection().Add().SetId(L"snap_1");
    NMDX40::VDtcExtendedDataRecord& record = codes.MakeDtcExtendedDataRecordCollection().Add();
    record.SetId(L"edr_occurrence");
    record.MakeSubField().Add().SetId(L"sf_counter");
    codes.MakeDtcWarningIndicatorCollection().Add().SetId(L"wi_mil");
    codes.MakeDtcOperationCycleCollection().Add().SetId(L"oc_ignition");

    NMDX40::VDtcFailureInfo& info = AddFailureInfo(model, L"dtc_lamp");
    info.SetDepRef(L"dep_variant");
    info.MakeDtcFtb().SetFailureRef(L"ft_open");
    NMDX40::VDtcContinuousParameters& continuous = info.MakeDtcContinuousParameters();
    continuous.MakeOperationCycle().SetOpCycleRef(L"oc_ignition");
    // The DTC names itself, being the only one in this model, so the reference still resolves.
    continuous.MakeTestRunCriteria().SetInhibitingDtcRefs(L"dtc_lamp");
    continuous.MakeAgingCounter().SetEdrRef(L"edr_occurrence");
    continuous.MakeAgedCountCollection().Add();
    NMDX40::VSnapshotRecordData& snapshot = continuous.MakeSnapshotRecordDataCollection().Add();
    snapshot.SetSnapshotRef(L"snap_1");
    snapshot.MakeDidsSupportedBySnapshot().SetDidRefs(L"did_speed");
    NMDX40::VFreezeFrameRecordData& freezeFrame = continuous.MakeFreezeFrameRecordData();
    freezeFrame.SetId(L"ff_lamp");
    freezeFrame.MakeDidsSupportedByFreezeFrame().SetDidRefs(L"did_speed");
    // Names the same record as the aging counter above, but through the list attribute EDR_REFS
    // rather than the single EDR_REF; the reference test wants both.
    continuous.MakeExtendedDataParameters().SetEdrRefs(L"edr_occurrence");
    continuous.MakeWarningIndicatorCollection().Add().SetWarnRef(L"wi_mil");
    info.MakeDtcRoutineMonitoringSupported().SetRoutineRefs(L"rt_erase");
    info.MakeDtcRoutineFailCriteria().Add().SetRoutineRefs(L"rt_erase");
    info.MakePossibleCauseCollection().Add();
}

void BuildRootSections(NMDX40::VMdx& model)
{
    NMDX40::VProcedure& procedure = model.MakeProcedureCollection().Add();
    procedure.SetId(L"proc_flash");
    procedure.SetDepRef(L"dep_variant");
    // A file name rather than an ID, so the reference test does not collect it.
    procedure.MakeFileReference().SetXlinkHref(L"flash.pdf");
    procedure.MakeProcedureStep().Add().SetId(L"step_1");
    NMDX40::VDeviation& deviation = model.MakeDeviationCollection().Add();
    deviation.SetComment(L"a deviation keeps its comment, twice");
    deviation.MakeDateApproved().SetMonth(NMDX40::VMonth(1));
    model.MakeNoteCollection().Add().MakeDate().SetMonth(NMDX40::VMonth(12));
    NMDX40::VDependency& dependency = model.MakeDependencyCollection().Add();
    // Every SetDepRef call in the clean model names this one dependency, so dropping it or
    // changing its ID would leave all of them dangling.
    dependency.SetId(L"dep_variant");
    NMDX40::VDepValueDepRangeChoiceCollection& choices = dependency.MakeDependencyValue().Add().MakeDepValueDepRangeChoiceCollection();
    choices.Add<NMDX40::VDepValue>().SetSubFieldOrCdpRef(L"sf_speed");
    choices.Add<NMDX40::VDepRange>();
}

} // namespace

// References are plain strings, so no step needs its targets built first: BuildAdministration
// already names links that BuildProtocol creates. Anything added here must keep to elements and
// comments the document carries, or the model stops being clean.
void BuildCleanModel(NMDX40::VMdx& model)
{
    model.SetVersion(L"3.0");
    model.EditProcessingInstructions().Add(L"tool", L"the root writes its instructions");
    BuildAdministration(model);
    BuildProtocol(model);
    BuildEcuData(model);
    BuildDtcs(model);
    BuildRootSections(model);
}

void BuildLossyModel(NMDX40::VMdx& model)
{
    model.SetVersion(L"3.0");
    NMDX40::VEcuName& name = model.MakeAdministration().MakeEcuNameCollection().Add();
    name.SetName(L"BCM");
    name.SetComment(L"front body controller");

    NMDX40::VSessionCollection& sessions = model.MakeProtocol().MakeApplicationLayer().MakeSessionCollection();
    sessions.Add().SetId(L"ses_default");
    // The same ID a second time, as the duplicate.
    sessions.Add().SetId(L"ses_default");
    NMDX40::VService& service = AddService(model, L"svc_session");
    // Of the two IDs in this list, ses_default exists and ses_programming is set nowhere in this
    // model, so just the second one dangles.
    service.SetSessionRefs(L"ses_default ses_programming");
    // The fixtures otherwise give this type 0 or 1; 7 lies outside that pair.
    service.MakePhysicalAddressingSupported().SetBaseMember(NMDX40::VConstraintYesNo(7));
    NMDX40::VSubfunctionParameter& subfunction = service.MakeSubfunctionsSupported().MakeSubfunctionParameter().Add();
    subfunction.SetId(L"sf_default");
    subfunction.SetNumber(1);
    // The clean model puts processing instructions on the root only; here two of them sit on an
    // element deep below it.
    subfunction.EditProcessingInstructions().Add(L"tool", L"a");
    subfunction.EditProcessingInstructions().Add(L"review", L"b");
    service.MakeService22SpecificParametersCollection().Add();
    // Two members in one collection, where the clean model has a single one.
    service.MakeService2fSpecificParametersCollection().Add();
    service.MakeService2fSpecificParametersCollection().Add();

    NMDX40::VDid& did = AddDid(model, L"did_speed");
    NMDX40::VSubFieldCollection& fields = did.MakeSubField();
    // BuildSubFields leaves this collection without a comment, so the clean model does not have
    // this loss.
    fields.SetComment(L"speed fields");
    NMDX40::VSubField& field = fields.Add();
    // Control ranges alone still get the element written by VNumericRangesWriter, so this differs
    // from the second sub-field, whose ranges are entirely empty.
    field.MakeNumericRanges().MakeControlRange().Add();
    field.MakeUncontrollableEnumValues();
    fields.Add().MakeNumericRanges();

    NMDX40::VRoutine& routine = AddRoutine(model, L"rt_erase");
    // The start parameters carry an ID but no parameters, and the request results carry nothing at
    // all.
    routine.MakeRoutineStartParameters().SetId(L"rsp_erase");
    routine.MakeRoutineRequestResultsParameters();

    NMDX40::VEcuData& ecuData = model.MakeEcuData();
    // From here on the containers are created but left unfilled: access parameters without any
    // access, then configuration data without any entries.
    ecuData.MakeMemoryAreaCollection().Add().MakeAccessParameters();
    ecuData.MakeConfigurationData();
    NMDX40::VFixedBytes& fixedBytes = ecuData.MakeSecurityData().MakeFixedBytes().Add();
    // Encrypted bytes stand beside two plain byte values; the clean model has one plain value and
    // no encrypted bytes.
    fixedBytes.SetEncryptedBytes(L"9F3A");
    fixedBytes.MakeFixedBytes().Add().SetValue(1);
    fixedBytes.MakeFixedBytes().Add().SetValue(2);

    // This freeze frame has only its ID, while the clean one also lists the DIDs it supports.
    AddFailureInfo(model, L"dtc_lamp").MakeDtcContinuousParameters().MakeFreezeFrameRecordData().SetId(L"ff_lamp");

    NMDX40::VDependency& dependency = model.MakeDependencyCollection().Add();
    dependency.SetId(L"dep_variant");
    // The range refers to sf_variant, an ID no element of this model has, so a second kind of
    // reference attribute dangles besides the session list. The clean model leaves its range
    // without a reference and sets one on the value instead.
    dependency.MakeDependencyValue()
        .Add()
        .MakeDepValueDepRangeChoiceCollection()
        .Add<NMDX40::VDepRange>()
        .SetSubFieldOrCdpRef(L"sf_variant");
}

} // namespace NReportTest
