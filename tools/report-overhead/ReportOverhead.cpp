// Times a conversion and the downgrade report of a generated model.
//   mdx30-report-overhead [UNITS] [OUTPUT] [RUNS] [--forward] [--read]
// A unit is one DID with four sub-fields; every tenth unit adds a routine and
// a DTC. About 20000 units give 100 MB of output. With --forward every
// sub-field also refers to a dependency written at the end of the document,
// and one DID in a thousand to a service that does not exist: the report's
// worst case, as each of those references waits for the end of the write.
// With --read the model is written as an MDX 4.0 file first and each run
// reads it back, as a converter does: the report is then weighed against the
// whole conversion (read and Write), on a model laid out as a read one is.
#include "RoMDX30Writer/DowngradeReport.h"
#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "RoMDX40Model/MdxModel.h"
#include "RoMDX40Model/VMdx40XmlWriter.h"
#include "RoMDX40Model/VMdxReader.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds ids such as "did_7". References are made with the same call or spelled out as literals,
// so a changed prefix must be changed in both places.
std::wstring Name(const wchar_t* pPrefix, unsigned int n) { return pPrefix + std::to_wstring(n); }

// Creates the sessions, the security level, the response code and the services svc_0 to svc_19
// (numbers 0x10 to 0x23) that the units later refer to by id.
void BuildProtocol(NMDX40::VMdx& model)
{
    NMDX40::VProtocol& protocol = model.MakeProtocol();
    protocol.MakePhysicalAndLinkLayer().Add().SetId(L"pll_hs_can");
    NMDX40::VApplicationLayer& application = protocol.MakeApplicationLayer();
    // Make is called once per session, so this relies on it handing back the collection that
    // already exists.
    for (const wchar_t* pSession : {L"ses_default", L"ses_programming", L"ses_extended"})
        application.MakeSessionCollection().Add().SetId(pSession);
    application.MakeSecurityLevelCollection().Add().SetId(L"sec_1");
    application.MakeNegativeResponseCodeCollection().Add().SetId(L"nrc_31");
    for (unsigned int n = 0; n < 20; ++n) {
        NMDX40::VService& service = application.MakeServiceCollection().Add();
        service.SetId(Name(L"svc_", n));
        service.SetName(L"Service " + std::to_wstring(n));
        service.SetNumber(0x10 + n);
        service.SetSessionRefs(L"ses_default ses_extended");
        service.SetSecurityRefs(L"sec_1");
        service.MakeNrcCollection().Add().SetNrcRef(L"nrc_31");
        service.MakeService22SpecificParametersCollection().Add().SetMaxElementsInRequest(L"8");
    }
}

// Must be set before BuildModel runs, since AddSubField and AddDid read it while the model is
// built.
bool gForwardReferences = false;

// The parity of `nField` picks the kind of data: even fields are numeric with a unit and a range,
// odd ones are enumerations. A DID thus gets two of each, which makes the writer and the report go
// through both branches.
void AddSubField(NMDX40::VSubFieldCollection& fields, unsigned int nUnit, unsigned int nField)
{
    NMDX40::VSubField& field = fields.Add();
    if (gForwardReferences) field.SetDepRef(L"dep_variant");
    field.SetId(L"sf_" + std::to_wstring(nUnit) + L"_" + std::to_wstring(nField));
    field.SetName(L"Field " + std::to_wstring(nField) + L" of data identifier " + std::to_wstring(nUnit));
    field.SetDescription(L"A measured value as the ECU reports it, scaled for display.");
    // Each field takes one byte: field 3 covers bits 24 to 31, so the four fields of a DID fill
    // exactly the 4 bytes set in AddDid.
    field.SetLeastSigBit(nField * 8);
    field.SetMostSigBit(nField * 8 + 7);
    NMDX40::VDataDefinition& definition = field.MakeDataDefiniton();
    definition.SetDataType(NMDX40::VDataType(0));
    definition.SetDescription(L"Unsigned value");
    if (nField % 2 == 0) {
        NMDX40::VNumericParameters& numeric = definition.MakeParameterTypeChoice<NMDX40::VNumericParameters>();
        numeric.MakeResolution().SetNumerator(1);
        numeric.GetResolution();
        numeric.SetUnits(L"km/h");
        numeric.SetRange(0.0, 255.0);
        NMDX40::VReadRange& range = field.MakeNumericRanges().MakeReadRange().Add();
        range.SetMaxReadValue(255.0);
    } else {
        NMDX40::VEnumMemberCollection& members =
            definition.MakeParameterTypeChoice<NMDX40::VEnumMemberCollection>();
        for (unsigned int n = 0; n < 3; ++n) {
            NMDX40::VEnumMember& member = members.Add();
            member.SetEnumValue(std::to_wstring(n));
            // Gives the values 0, 1 and 2 the texts Off, On and Fault.
            member.SetDescription(n == 0 ? L"Off" : n == 1 ? L"On" : L"Fault");
        }
    }
    definition.SetDefaultValue(L"0");
}

// Adds one DID that refers to svc_2, two sessions and sec_1, all made by BuildProtocol.
void AddDid(NMDX40::VEcuData& ecuData, unsigned int nUnit)
{
    NMDX40::VDid& did = ecuData.MakeDidCollection().Add();
    did.SetId(Name(L"did_", nUnit));
    did.SetNumber(0xF000 + nUnit);
    did.SetName(L"Data identifier " + std::to_wstring(nUnit));
    did.SetDescription(L"Read by the tester in the default and extended sessions.");
    did.SetByteSize(4);
    NMDX40::VDidAccessParameters& access = did.MakeAccessParameters();
    NMDX40::VReadable& readable = access.MakeReadable();
    // With --forward, units 3, 1003, 2003 and so on also name svc_gone, an id that nothing in the
    // model has; 20000 units give 20 such references.
    readable.SetServiceRefs(gForwardReferences && nUnit % 1000 == 3 ? L"svc_2 svc_gone" : L"svc_2");
    readable.SetSessionRefs(L"ses_default ses_extended");
    readable.SetSecurityRefs(L"sec_1");
    // Hits units 7, 107, 207 and so on, 200 of 20000.
    if (nUnit % 100 == 7) access.SetComment(L"read only in production");  // a little loss, as in real models
    NMDX40::VSubFieldCollection& fields = did.MakeSubField();
    for (unsigned int n = 0; n < 4; ++n) AddSubField(fields, nUnit, n);
    did.MakeImplementationStatus().SetMilestone(L"M2");
}

// Adds a routine and a DTC that refers to it. The other ids used here (ft_open, oc_ignition,
// snap_1, edr_1) are created in BuildModel before the first unit.
void AddRoutineAndDtc(NMDX40::VEcuData& ecuData, unsigned int nUnit)
{
    NMDX40::VRoutine& routine = ecuData.MakeRoutineCollection().Add();
    routine.SetId(Name(L"rt_", nUnit));
    routine.SetName(L"Routine " + std::to_wstring(nUnit));
    routine.SetSessionRefs(L"ses_extended");
    NMDX40::VRoutineParam& param =
        routine.MakeRoutineStartParameters().MakeRoutineRequestParameters().MakeRoutineParam().Add();
    param.SetName(L"Option");
    // Field number 9 keeps the id apart from those of the same unit's DID, which end in 0 to 3;
    // being odd, it also makes this field an enumeration.
    AddSubField(param.MakeSubField(), nUnit, 9);

    NMDX40::VDiagnosticTroubleCodes& codes = ecuData.MakeDiagnosticTroubleCodes();
    NMDX40::VDtc& dtc = codes.MakeDtc().Add();
    dtc.SetId(Name(L"dtc_", nUnit));
    dtc.SetNumber(0x900000 + nUnit);
    dtc.SetDescription(L"Circuit open or short to ground");
    NMDX40::VDtcFailureInfo& info = dtc.MakeDtcFailureInfo().Add();
    info.MakeDtcFtb().SetFailureRef(L"ft_open");
    NMDX40::VDtcContinuousParameters& continuous = info.MakeDtcContinuousParameters();
    continuous.MakeOperationCycle().SetOpCycleRef(L"oc_ignition");
    continuous.SetTestPeriod(L"100 ms");
    continuous.MakeSnapshotRecordDataCollection().Add().SetSnapshotRef(L"snap_1");
    continuous.MakeExtendedDataParameters().SetEdrRefs(L"edr_1");
    // The same Name call as for the routine's id above, so this reference finds its target.
    info.MakeDtcRoutineMonitoringSupported().SetRoutineRefs(Name(L"rt_", nUnit));
}

// Creates the shared objects first, then the units, then the dependency. With 20000 units that
// makes 20000 DIDs, 2000 routines and 2000 DTCs, and 82000 sub-fields in all.
void BuildModel(NMDX40::VMdx& model, unsigned int nUnits)
{
    model.SetVersion(L"3.0");
    model.MakeAdministration().MakeEcuNameCollection().Add().SetName(L"BCM");
    BuildProtocol(model);
    NMDX40::VEcuData& ecuData = model.MakeEcuData();
    NMDX40::VDiagnosticTroubleCodes& codes = ecuData.MakeDiagnosticTroubleCodes();
    codes.MakeDtcFailureTypeCollection().Add().SetId(L"ft_open");
    codes.MakeDtcSnapshotRecordCollection().Add().SetId(L"snap_1");
    codes.MakeDtcExtendedDataRecordCollection().Add().SetId(L"edr_1");
    codes.MakeDtcOperationCycleCollection().Add().SetId(L"oc_ignition");
    for (unsigned int n = 0; n < nUnits; ++n) {
        AddDid(ecuData, n);
        if (n % 10 == 0) AddRoutineAndDtc(ecuData, n);
    }
    // Defined whether or not --forward is given, so the two kinds of run differ in the references
    // and not in this element.
    model.MakeDependencyCollection().Add().SetId(L"dep_variant");
}

double Seconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// Takes a copy because sorting reorders it. `values` must not be empty; five values give the third
// smallest, and an even count gives the upper of the two in the middle.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // Text that is not a number becomes 0, which leads to the usage message below.
    unsigned int nUnits = argc > 1 ? static_cast<unsigned int>(std::strtoul(argv[1], nullptr, 10)) : 20000;
    const std::string output = argc > 2 ? argv[2] : "report-overhead.mdx30.xml";
    const int nRuns = argc > 3 ? std::atoi(argv[3]) : 5;
    bool readBack = false;
    // Options are looked for from the fourth argument on, so UNITS, OUTPUT and RUNS must all be
    // given before one.
    for (int n = 4; n < argc; ++n) {
        const std::string option = argv[n];
        if (option == "--forward") {
            gForwardReferences = true;
        } else if (option == "--read") {
            readBack = true;
        } else {
            // An unknown option is turned into the invalid unit count, so one test below covers
            // every usage error.
            nUnits = 0;
        }
    }
    // At least one run is required, as Median reads an element of each list.
    if (nUnits == 0 || nRuns <= 0) {
        std::fprintf(stderr, "usage: mdx30-report-overhead [UNITS] [OUTPUT] [RUNS] [--forward] [--read]\n");
        return 2;
    }

    std::unique_ptr<NMDX40::VMdx> pBuilt(new NMDX40::VMdx);
    BuildModel(*pBuilt, nUnits);
    const std::string input = output + ".mdx40.xml";
    if (readBack && !NMDX40::VMdx40XmlWriter().WriteFile(*pBuilt, input)) {
        std::fprintf(stderr, "mdx30-report-overhead: cannot write %s\n", input.c_str());
        return 1;
    }
    // Frees the built model before timing, so that the runs do not carry a second large model in
    // memory.
    if (readBack) pBuilt.reset();
    const std::wstring path(output.begin(), output.end());
    NRoMDX30Writer::IRoMDX30Writer* pWriter = CreateRoMDX30Writer();

    std::vector<double> reads;
    std::vector<double> writes;
    std::vector<double> reports;
    std::size_t nFindings = 0;
    for (int run = 0; run < nRuns; ++run) {
        const auto readStart = std::chrono::steady_clock::now();
        // Lives for one run and is freed at the end of the loop body, after the last clock
        // reading, so freeing it counts in none of the times.
        std::unique_ptr<NMDX40::VMdx> pRead;
        if (readBack) {
            pRead = NMDX40::VMdxReader().ReadFile(input).pModel;
            if (!pRead) {
                std::fprintf(stderr, "mdx30-report-overhead: cannot read %s\n", input.c_str());
                DestroyRoMDX30Writer(pWriter);
                return 1;
            }
        }
        // With --read, pBuilt is already empty, so the model has to come from this run's read.
        NMDX40::VMdx& model = readBack ? *pRead : *pBuilt;
        const auto start = std::chrono::steady_clock::now();
        // Without --read this is next to nothing, and the list is not printed.
        reads.push_back(Seconds(start - readStart));
        if (pWriter->Write(model, path.c_str(), NRoMDX30Writer::LayoutIndented) != NRoMDX30Writer::DocumentWritten) {
            std::fprintf(stderr, "mdx30-report-overhead: cannot write %s\n", output.c_str());
            // The writer is held by a plain pointer, so each early return in this loop has to
            // destroy it.
            DestroyRoMDX30Writer(pWriter);
            return 1;
        }
        const auto written = std::chrono::steady_clock::now();
        // The check runs on the same model right after the write and is timed separately. The
        // count printed at the end is that of the last run.
        nFindings = NRoMDX30Writer::CheckDowngrade(model).size();
        const auto reported = std::chrono::steady_clock::now();
        writes.push_back(Seconds(written - start));
        reports.push_back(Seconds(reported - written));
    }
    DestroyRoMDX30Writer(pWriter);

    const double write = Median(writes);
    const double report = Median(reports);
    std::printf("units %u, output %.1f MB, %zu findings\n", nUnits,
                static_cast<double>(std::filesystem::file_size(output)) / 1e6, nFindings);
    // The share is relative to the write alone: 0.1 s of report on 2.0 s of writing prints 5.0 %.
    std::printf("Write %.3f s, CheckDowngrade %.3f s (medians of %d runs): the report adds %.1f %%\n", write, report,
                nRuns, 100.0 * report / write);
    if (readBack) {
        const double read = Median(reads);
        // Here the base includes reading: with 2.0 s more for the read, the same 0.1 s prints 2.5
        // %.
        std::printf("read %.3f s: the report adds %.1f %% to a conversion (read and Write)\n", read,
                    100.0 * report / (read + write));
        // The generated MDX 4.0 input is removed, while the converted output stays.
        std::filesystem::remove(input);
    }
    return 0;
}
