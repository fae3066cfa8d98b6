/*
 * Builds a synthetic diagnostic model in memory, the same one for the same unit count and seed.
 * Fixed lays down the parts that occur once, then a loop adds one DID, service, routine, memory
 * area, DTC and note per unit, and further objects once per 16 units. Texts and some values come
 * from one random stream, so the order of the calls decides what is generated. Ids, numbers and
 * the choice between variants are worked out from the unit index, which keeps ids unique within
 * their prefix and spreads the variants evenly.
 */
#include "bench/ModelGenerator.h"

#include <cstdio>
#include <string>

namespace NBench {

namespace {

using namespace NMDX40;

// splitmix64: small, fast and the same on every platform.
class VRandom {
public:
    // Any seed will do, 0 included, because the state moves on before it is mixed.
    explicit VRandom(std::uint64_t seed) : mState(seed) {}
    std::uint64_t Next()
    {
        // The sum wraps around in 64 bits, which is well defined for unsigned types and is part of
        // the algorithm.
        std::uint64_t z = (mState += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1, so n must not be 0. The remainder favours small results by an amount that
    // does not matter for ranges this small next to 64 bits.
    unsigned Below(unsigned n) { return static_cast<unsigned>(Next() % n); }
    // True in one call out of n on average. It uses up one number whether the answer is yes or no.
    bool OneIn(unsigned n) { return Below(n) == 0; }

private:
    std::uint64_t mState;
};

// Words of engineering prose. About one word in ten is not ASCII (some outside
// the Basic Multilingual Plane) and about one in twenty needs escaping.
const wchar_t* const kPlainWords[] = {
    L"sensor", L"voltage", L"supply", L"engine", L"speed", L"request", L"response", L"counter",
    L"status", L"value", L"signal", L"valve", L"pressure", L"temperature", L"threshold",
    L"calibration", L"actuator", L"position", L"current", L"timeout", L"fault", L"detected",
    L"circuit", L"open", L"short", L"to", L"ground", L"battery", L"high", L"low", L"range",
    L"plausibility", L"left", L"right", L"front", L"rear", L"door", L"module", L"lamp", L"heater",
    L"control", L"learned", L"reset", L"cycle", L"monitor", L"enable", L"when", L"is", L"the",
    L"of", L"and", L"for", L"in", L"above", L"below", L"after", L"ignition", L"on", L"off",
};
// The last two entries hold characters above U+FFFF. Where wchar_t has 16 bits these are surrogate
// pairs, so both forms have to get through the writer.
const wchar_t* const kNonAsciiWords[] = {
    L"temp\u00E9rature", L"gr\u00F6\u00DFer", L"Drehzahl\u00FCberwachung", L"\u00B5s", L"\u00B0C",
    L"\u03A9", L"\u00B15\u00A0%", L"\u00DCberspannung", L"r\u00E9glage", L"\u7535\u538B",
    L"\u4F20\u611F\u5668", L"\u30E2\u30FC\u30BF\u30FC", L"\U0001D6E5t", L"\U0001F527",
};
// Words with markup characters and quotes, also several in a row and next to other letters, so
// that escaping is needed at the start, in the middle and at the end of a word.
const wchar_t* const kEscapedWords[] = {
    L"A&B", L"<5\u00A0V", L">90%", L"'raw'", L"\"set\"", L"x<y&&y>z", L"R&D",
};

template <std::size_t N>
const wchar_t* Pick(VRandom& random, const wchar_t* const (&words)[N])
{
    // N comes from the array itself, so words can be added to a list without touching a count.
    // Doing so changes the text generated for a given seed.
    return words[random.Below(static_cast<unsigned>(N))];
}

// Fills the objects it is handed and keeps no reference to them; the random stream is its only
// state. A draw added, removed or moved in one method changes the texts of everything generated
// after it, and with them the document size.
class VGenerator {
public:
    explicit VGenerator(std::uint64_t seed) : mRandom(seed) {}

    std::wstring Prose(unsigned nMinWords, unsigned nMaxWords)
    {
        // Both limits are included: Prose(2, 4) gives 2, 3 or 4 words. nMaxWords must not be below
        // nMinWords, as the unsigned difference would wrap around.
        const unsigned nWords = nMinWords + mRandom.Below(nMaxWords - nMinWords + 1);
        std::wstring text;
        for (unsigned i = 0; i < nWords; ++i) {
            if (i != 0) text += L' ';
            // One draw of 20 picks the list: 0 takes a word that needs escaping, 1 and 2 one that
            // is not ASCII, and the other 17 a plain one. A second draw picks the word.
            const unsigned kind = mRandom.Below(20);
            text += kind == 0 ? Pick(mRandom, kEscapedWords)
                    : kind <= 2 ? Pick(mRandom, kNonAsciiWords)
                                : Pick(mRandom, kPlainWords);
        }
        // Capitalises an ASCII small letter only. A text that starts with a quote, a markup
        // character or another script stays as it is.
        if (!text.empty() && text[0] >= L'a' && text[0] <= L'z') text[0] = static_cast<wchar_t>(text[0] - L'a' + L'A');
        return text;
    }
    std::wstring Name() { return Prose(2, 4); }
    std::wstring Description() { return Prose(6, 24); }

    static std::wstring Id(const wchar_t* pPrefix, std::size_t n)
    {
        return std::wstring(pPrefix) + std::to_wstring(n);
    }

    VRandom& Random() { return mRandom; }

    // Depends on i alone and draws no random number. For i = 123 it sets M4, the date 2022, month
    // 4, day 12, and SW43.03.
    void Status(VImplementationStatus& status, std::size_t i)
    {
        status.SetMilestone(L"M" + std::to_wstring(1 + i % 6));
        VDate& date = status.MakeDateDateWeekChoice<VDate>();
        date.SetYear(std::to_wstring(2018 + i % 7));
        date.SetMonth(static_cast<VMonth>(1 + i % 12));
        // Days stop at 28, so that the date exists in any month.
        date.SetDay(std::to_wstring(1 + i % 28));
        VSupplierTestStatus& supplier = status.MakeSupplierTestStatus();
        supplier.SetTestStatus(static_cast<VTestStatus>(i % 5));
        supplier.SetTestSwVersion(L"SW" + std::to_wstring(10 + i % 90) + L".0" + std::to_wstring(i % 10));
    }

    // n must be below 8 and differ between the fields of one unit, because unit * 8 + n makes the
    // ids. DIDs use 0 to 3, the routine 5 and 6, the memory area 7. In unit 3 the routine's
    // request field is therefore sf_29 and cannot clash with another unit.
    void SubField(VSubField& field, std::size_t unit, std::size_t n)
    {
        field.SetId(Id(L"sf_", unit * 8 + n));
        field.SetName(Name());
        if (mRandom.OneIn(2)) field.SetShortname(Id(L"SF", unit * 8 + n));
        field.SetDescription(Description());
        // Each field takes 8 bits, one after the other: n = 2 covers bits 16 to 23.
        field.SetLeastSigBit(static_cast<unsigned>(n * 8));
        field.SetMostSigBit(static_cast<unsigned>(n * 8 + 7));
        VDataDefinition& definition = field.MakeDataDefiniton();
        definition.SetId(Id(L"dd_", unit * 8 + n));
        definition.SetDescription(Prose(3, 10));
        // Consecutive fields get different kinds of data, and a DID with four fields has them all.
        // Unit 3 with n = 1 gives 0, the numeric kind; n = 2 gives the enumeration.
        switch ((unit + n) % 4) {
        case 0: {
            definition.SetDataType(static_cast<VDataType>(0));
            VNumericParameters& numeric = definition.MakeParameterTypeChoice<VNumericParameters>();
            VResolution& resolution = numeric.MakeResolution();
            resolution.SetNumerator(1 + static_cast<int>(mRandom.Below(100)));
            resolution.SetDenominator(1 + static_cast<int>(mRandom.Below(1000)));
            // Sixty-fourths are exact in binary, so the offset, between -40 and about 272.5, has a
            // short and exact decimal form.
            numeric.SetOffset(static_cast<double>(mRandom.Below(20000)) / 64.0 - 40.0);
            // Each unit has a chance of one in three. The second draw happens only when the first
            // did not choose the degree sign.
            numeric.SetUnits(mRandom.OneIn(3) ? L"\u00B0C" : mRandom.OneIn(2) ? L"km/h" : L"mV");
            // A multiple of one third mostly has no exact binary form, so the upper limit makes
            // the number formatting produce many digits, unlike the offset above.
            numeric.SetRange(-40.0, 1.0 / 3.0 * static_cast<double>(1 + mRandom.Below(10000)));
            VNumericRanges& ranges = field.MakeNumericRanges();
            VReadRange& read = ranges.MakeReadRange().Add();
            read.SetMinReadValue(-40.0);
            read.SetMaxReadValue(215.5);
            break;
        }
        case 1: {
            definition.SetDataType(static_cast<VDataType>(7));
            VEnumMemberCollection& members = definition.MakeParameterTypeChoice<VEnumMemberCollection>();
            // 2 to 6 members. Fewer than 8 keeps the member ids unique, since each field has 8
            // numbers to itself, and at most 5 as the highest value keeps it to one digit after
            // "0x0".
            const unsigned nMembers = 2 + mRandom.Below(5);
            for (unsigned m = 0; m < nMembers; ++m) {
                VEnumMember& member = members.Add();
                member.SetId(Id(L"em_", (unit * 8 + n) * 8 + m));
                member.SetEnumValue(L"0x0" + std::to_wstring(m));
                member.SetDescription(Name());
            }
            break;
        }
        case 2: {
            definition.SetDataType(static_cast<VDataType>(4));
            VAsciiParameters& ascii = definition.MakeParameterTypeChoice<VAsciiParameters>();
            ascii.SetJustification(static_cast<VJustification>(unit % 3));
            ascii.SetAsciiFillValue(L"0x20");
            break;
        }
        default: {
            definition.SetDataType(static_cast<VDataType>(5));
            VBcdParameters& bcd = definition.MakeParameterTypeChoice<VBcdParameters>();
            bcd.SetJustification(static_cast<VJustification>(unit % 3));
            bcd.SetBcdFillValue(L"0xF");
            break;
        }
        }
        // Drawn after the switch for all four kinds of data.
        if (mRandom.OneIn(3)) definition.SetDefaultValue(L"0x00");
    }

    void Did(VDid& did, std::size_t i)
    {
        did.SetId(Id(L"did_", i));
        // Runs from 0xD000 to 0xFFFE and starts again after 12287 units, so in large models
        // numbers repeat while the ids stay unique.
        did.SetNumber(static_cast<unsigned>(0xD000 + i % 0x2FFF));
        did.SetName(Name());
        did.SetShortname(Id(L"DID", i));
        did.SetDescription(Description());
        // At least 4 bytes, enough for the largest case of four fields of 8 bits below.
        did.SetByteSize(4 + static_cast<unsigned>(i % 12));
        did.SetDidType(static_cast<VDidType>(i % 5));
        VDidAccessParameters& access = did.MakeAccessParameters();
        VReadable& readable = access.MakeReadable();
        readable.SetServiceRefs(L"svc_22");
        readable.SetSessionRefs(L"ses_1 ses_2 ses_3");
        // Every third DID can be written too, and that access asks for a security level as well as
        // a session.
        if (i % 3 == 0) {
            VWriteable& writeable = access.MakeWriteable();
            writeable.SetServiceRefs(L"svc_2e");
            writeable.SetSessionRefs(L"ses_3");
            writeable.SetSecurityRefs(L"sec_1");
        }
        VSubFieldCollection& fields = did.MakeSubField();
        // 2, 3 or 4 fields in turn. More than 5 would run into the field numbers that Routine
        // uses.
        const std::size_t nFields = 2 + i % 3;
        for (std::size_t n = 0; n < nFields; ++n) SubField(fields.Add(), i, n);
        Status(did.MakeImplementationStatus(), i);
    }

    void Service(VService& service, std::size_t i)
    {
        service.SetId(Id(L"svc_", i));
        service.SetSessionRefs(L"ses_1 ses_3");
        // The attribute is missing on odd units, so both the set and the unset case are written.
        if (i % 2 == 0) service.SetSecurityRefs(L"sec_1");
        service.SetName(Name());
        // Cycles through 0x10 to 0x3F. It runs independently of the variant chosen by i % 4 below.
        service.SetNumber(static_cast<unsigned>(0x10 + i % 0x30));
        service.SetDescription(Description());
        service.MakePhysicalAddressingSupported().SetBaseMember(static_cast<VConstraintYesNo>(0));
        service.MakeFunctionalAddressingSupported().SetBaseMember(static_cast<VConstraintYesNo>(i % 2));
        VSubfunctionParameterCollection& subfunctions = service.MakeSubfunctionsSupported().MakeSubfunctionParameter();
        for (unsigned n = 0; n < 2; ++n) {
            VSubfunctionParameter& parameter = subfunctions.Add();
            // Four numbers are set aside per service and two are used: service 3 has sfp_12 and
            // sfp_13.
            parameter.SetId(Id(L"sfp_", i * 4 + n));
            parameter.SetName(Name());
            parameter.SetNumber(n + 1);
            parameter.SetDescription(Prose(3, 12));
        }
        // Gives each service one of four sets of specific parameters in turn, so a model of at
        // least four units contains all of them.
        switch (i % 4) {
        case 0: service.MakeService22SpecificParametersCollection().Add().SetMaxElementsInRequest(L"8"); break;
        case 1: {
            VIoControlParameter& io = service.MakeService2fSpecificParametersCollection().Add().MakeIoControlParameter().Add();
            io.SetId(Id(L"iocp_", i));
            io.SetName(Name());
            io.SetNumber(3);
            io.SetDescription(Description());
            break;
        }
        case 2: {
            VService14SpecificParameters& clear = service.MakeService14SpecificParametersCollection().Add();
            // The second call relies on Make returning the collection that is already there, as
            // the code does throughout this generator.
            clear.MakeGroupOfDtcSupported().Add(std::wstring(L"0xFFFFFF"));
            clear.MakeGroupOfDtcSupported().Add(std::wstring(L"0x000000"));
            break;
        }
        default: {
            VService34SpecificParameters& download = service.MakeService34SpecificParametersCollection().Add();
            VDataFormatIdentifier& format = download.MakeDataFormatIdentifierCollection().Add();
            format.SetName(Name());
            format.SetNumber(0);
            download.SetMemoryAddressParameterLength(L"4");
            download.SetMemorySizeParameterLength(L"4");
            break;
        }
        }
        VNrcCollection& nrcs = service.MakeNrcCollection();
        for (unsigned n = 0; n < 3; ++n) {
            VNrc& nrc = nrcs.Add();
            // The loop gives 17, 34 and 51, and Id writes them in decimal: nrc_17, nrc_34, nrc_51.
            nrc.SetNrcRef(Id(L"nrc_", 0x11 + n * 0x11));
            nrc.SetBaseMember(Prose(2, 6));
        }
        Status(service.MakeImplementationStatus(), i);
    }

    void Routine(VRoutine& routine, std::size_t i)
    {
        routine.SetId(Id(L"rid_", i));
        // Runs from 0x0200 to 0xFEFF before it repeats.
        routine.SetNumber(static_cast<unsigned>(0x0200 + i % 0xFD00));
        routine.SetName(Name());
        routine.SetDescription(Description());
        routine.SetSessionRefs(L"ses_3");
        routine.SetSecurityRefs(L"sec_1");
        routine.SetMaxRoutineRunTime(std::to_wstring(100 + i % 900) + L" ms");
        routine.SetRestartWhileRunning(static_cast<VConstraintYesNo>(i % 3));
        routine.SetEntryConditions(Prose(4, 12));
        VRoutineStartParameters& start = routine.MakeRoutineStartParameters();
        VRoutineParam& request = start.MakeRoutineRequestParameters().MakeRoutineParam().Add();
        // The request takes the even number and the response below the odd one, so routine 5 has
        // rp_10 and rp_11.
        request.SetId(Id(L"rp_", i * 2));
        request.SetName(Name());
        request.SetDescription(Prose(4, 12));
        request.SetByteSize(2);
        // The fields of the request and the response use 5 and 6, which are kept free by the DID
        // of the same unit.
        SubField(request.MakeSubField().Add(), i, 5);
        VRoutineParam& response = start.MakeRoutineResponseParameters().MakeRoutineParam().Add();
        response.SetId(Id(L"rp_", i * 2 + 1));
        response.SetName(Name());
        response.SetByteSize(1);
        SubField(response.MakeSubField().Add(), i, 6);
        VResultsInvalidationConditions& invalidation = routine.MakeResultsInvalidationConditions();
        invalidation.SetCondition(L"IGNITION_OFF");
        invalidation.SetBaseMember(Prose(3, 8));
        Status(routine.MakeImplementationStatus(), i);
    }

    void MemoryArea(VMemoryArea& area, std::size_t i)
    {
        area.SetId(Id(L"mem_", i));
        area.SetName(Name());
        area.SetDescription(Description());
        // The areas follow each other without gap or overlap, as the step equals the size of
        // 0x1000 set below: area 2 starts at 0x00802000.
        area.SetStartAddress(static_cast<unsigned>(0x00800000u + i * 0x1000u));
        area.SetByteSize(0x1000);
        VReadable& readable = area.MakeAccessParameters().MakeReadable();
        readable.SetServiceRefs(L"svc_23");
        readable.SetSessionRefs(L"ses_3");
        VMemoryParam& parameter = area.MakeMemoryParam().Add();
        parameter.SetId(Id(L"mp_", i));
        parameter.SetName(Name());
        // An offset of at most 63 with a size of 2 stays well within the area.
        parameter.SetByteOffset(static_cast<unsigned>(i % 64));
        parameter.SetByteSize(2);
        parameter.SetMemoryArchitecture(static_cast<VConstraintEndian>(i % 3));
        SubField(parameter.MakeSubField().Add(), i, 7);
    }

    // n is 0 or 1, so i * 2 + n is unique over all DTCs: the second entry of DTC 7 is dfi_15. The
    // snapshot ids below count in the same way.
    void FailureInfo(VDtcFailureInfo& info, std::size_t i, std::size_t n)
    {
        info.SetId(Id(L"dfi_", i * 2 + n));
        info.SetDescription(Description());
        // Stays within ft_0 to ft_15, the sixteen failure types that Fixed creates. Changing one
        // count means changing the other.
        info.MakeDtcFtb().SetFailureRef(Id(L"ft_", (i + n) % 16));
        info.SetDtcContinuousMonitoringSupported(static_cast<VConstraintYesNo>(0));
        VDtcContinuousParameters& continuous = info.MakeDtcContinuousParameters();
        // Goes from 10 ms to 100 ms in steps of 10.
        continuous.SetDtcMonitoringCycle(L"Every " + std::to_wstring(10 * (1 + i % 10)) + L" ms");
        // Refers to the operation cycle created in Fixed, as the warning indicator below does with
        // wi_mil.
        continuous.MakeOperationCycle().SetOpCycleRef(L"oc_ignition");
        continuous.MakeTestRunCriteria().SetBaseMember(Prose(4, 14));
        continuous.SetTestPeriod(std::to_wstring(100 + i % 400) + L" ms");
        continuous.MakeAgingCounter().SetEdrRef(L"edr_aging");
        continuous.SetFdcIncValue(L"10");
        continuous.SetFdcDecValue(L"1");
        continuous.SetEcuFaultAction(Prose(4, 12));
        VSnapshotRecordData& snapshot = continuous.MakeSnapshotRecordDataCollection().Add();
        snapshot.SetId(Id(L"srd_", i * 2 + n));
        snapshot.SetSnapshotRef(L"ss_1");
        snapshot.MakeDidsSupportedBySnapshot().SetDidRefs(Id(L"did_", i) + L" " + Id(L"did_", i + 1));
        snapshot.SetSamplesSnapshotDataPerRecord(L"1");
        VWarningIndicator& warning = continuous.MakeWarningIndicatorCollection().Add();
        warning.SetWarnRef(L"wi_mil");
        warning.SetBaseMember(L"ON");
        VPossibleCause& cause = info.MakePossibleCauseCollection().Add();
        cause.SetDescription(Description());
        cause.SetTest(Prose(4, 12));
        cause.SetRepair(Prose(4, 12));
        // Both entries of a DTC get the same status, since it depends on i only.
        Status(info.MakeImplementationStatus(), i);
    }

    void Dtc(VDtc& dtc, std::size_t i)
    {
        dtc.SetId(Id(L"dtc_", i));
        // Steps of 0x100 leave the low byte at zero: DTC 3 has 0x400300.
        dtc.SetNumber(static_cast<unsigned>(0x400000u + i * 0x100u));
        dtc.SetDescription(Description());
        VDtcFailureInfoCollection& infos = dtc.MakeDtcFailureInfo();
        for (std::size_t n = 0; n < 2; ++n) FailureInfo(infos.Add(), i, n);
    }

    void Note(VNote& note, std::size_t i)
    {
        note.SetId(Id(L"note_", i));
        note.SetNumber(static_cast<unsigned>(i + 1));
        note.SetName(Name());
        VDate& date = note.MakeDate();
        date.SetYear(L"2024");
        date.SetMonth(static_cast<VMonth>(1 + i % 12));
        date.SetDay(std::to_wstring(1 + i % 28));
        note.SetOriginator(L"Diagnostics team");
        // The longest texts of the model, 20 to 60 words, so that long runs of character data are
        // covered as well.
        note.SetDescription(Prose(20, 60));
    }

    // Adds what does not grow with the unit count; it makes up most of the fixed part that the
    // size calibration separates from the bytes per unit. It has to be called once per model,
    // since a second call would add the same ids again.
    void Fixed(VMdx& model)
    {
        model.SetVersion(L"3.0");
        model.SetComment(L"Synthetic ECU for the benchmarks");
        VAdministration& administration = model.MakeAdministration();
        administration.MakeEcuNameCollection().Add().SetName(L"Body control module \u2013 synthetic");
        administration.MakeShortNameCollection().Add().SetName(L"BCM");
        VDocument& document = administration.MakeDocumentCollection().Add();
        document.SetId(L"doc_1");
        document.SetName(L"Diagnostic specification");
        document.SetPublisher(L"Vehicle Engineering");
        document.SetVersion(L"4.2");

        VProtocol& protocol = model.MakeProtocol();
        VPhysicalAndLinkLayer& link = protocol.MakePhysicalAndLinkLayer().Add();
        link.SetId(L"pll_can");
        link.SetName(L"Powertrain CAN");
        link.SetCircuitry(static_cast<VCircuitry>(0));
        link.SetDataRate(L"500 kbit/s");
        link.SetAddressSize(L"11 bit");
        link.SetPhysicalAddress(L"0x7E0");
        link.SetResponseAddress(L"0x7E8");

        VDiagnosticTroubleCodes& dtcs = model.MakeEcuData().MakeDiagnosticTroubleCodes();
        // One entry for each bit of a status byte, numbered from 0 to 7.
        for (unsigned n = 0; n < 8; ++n) {
            VDtcStatusBit& bit = dtcs.MakeDtcStatusBitCollection().Add();
            bit.SetId(Id(L"sb_", n));
            bit.SetName(Name());
            bit.SetNumber(n);
            bit.SetDescription(Prose(4, 10));
        }
        // The ids ft_0 to ft_15 are the targets of the references made in FailureInfo.
        for (unsigned n = 0; n < 16; ++n) {
            VDtcFailureType& type = dtcs.MakeDtcFailureTypeCollection().Add();
            type.SetId(Id(L"ft_", n));
            type.SetNumber(n);
            type.SetDescription(Name());
        }
        VDtcOperationCycle& cycle = dtcs.MakeDtcOperationCycleCollection().Add();
        cycle.SetId(L"oc_ignition");
        cycle.SetBaseMember(L"Ignition on to ignition off");
        VDtcWarningIndicator& lamp = dtcs.MakeDtcWarningIndicatorCollection().Add();
        lamp.SetId(L"wi_mil");
        lamp.SetName(L"MIL");
    }

    // Adds one session, one security level and one response code per block of 16 units. Blocks
    // count from 0 but the session and security ids from 1, so the first block provides the ses_1
    // and sec_1 that the units refer to.
    void EveryNthUnit(VApplicationLayer& application, std::size_t block)
    {
        VSession& session = application.MakeSessionCollection().Add();
        session.SetId(Id(L"ses_", block + 1));
        session.SetName(Name());
        // Stays between 1 and 127.
        session.SetNumber(static_cast<unsigned>(1 + block % 0x7F));
        session.SetDescription(Description());
        VSecurityLevel& level = application.MakeSecurityLevelCollection().Add();
        level.SetId(Id(L"sec_", block + 1));
        level.SetName(Name());
        level.MakeRequestSeedSf().SetSeedRef(Id(L"sfp_", block * 2));
        level.SetDescription(Prose(4, 10));
        VNegativeResponseCode& code = application.MakeNegativeResponseCodeCollection().Add();
        code.SetId(Id(L"nrc_", block));
        code.SetName(Name());
        // Stays between 0x10 and 0x7F.
        code.SetNumber(static_cast<unsigned>(0x10 + block % 0x70));
        code.SetDescription(Prose(4, 10));
    }

private:
    VRandom mRandom;
};

} // namespace

// Nothing generated depends on the total count, so with one seed a smaller model has the same
// units as the start of a larger one. With 0 units only the fixed part is made. The caller owns
// the result.
std::unique_ptr<VMdx> BuildModel(const VModelShape& shape)
{
    auto pModel = std::make_unique<VMdx>();
    VMdx& model = *pModel;
    VGenerator generator(shape.seed);
    // Uses the first numbers of the random stream, so a change in Fixed also changes the texts of
    // all units.
    generator.Fixed(model);

    // Fixed has already made the protocol and the ECU data. Make is relied on here to return those
    // parts with their content, not new ones.
    VApplicationLayer& application = model.MakeProtocol().MakeApplicationLayer();
    VEcuData& ecuData = model.MakeEcuData();
    VDiagnosticTroubleCodes& dtcs = ecuData.MakeDiagnosticTroubleCodes();
    // Each of the six collections gets exactly one entry per unit, so their final size is known
    // before the loop. The collections filled once per block are left to grow.
    ecuData.MakeDidCollection().Reserve(shape.nUnits);
    application.MakeServiceCollection().Reserve(shape.nUnits);
    ecuData.MakeRoutineCollection().Reserve(shape.nUnits);
    ecuData.MakeMemoryAreaCollection().Reserve(shape.nUnits);
    dtcs.MakeDtc().Reserve(shape.nUnits);
    model.MakeNoteCollection().Reserve(shape.nUnits);
    for (std::size_t i = 0; i < shape.nUnits; ++i) {
        // Units 0, 16, 32 and so on start a block: 33 units make 3 blocks, numbered 0 to 2.
        if (i % 16 == 0) generator.EveryNthUnit(application, i / 16);
        // The objects of one unit are made together although they belong to collections far apart
        // in the document. Their creation order is thus not the order in which a writer visits
        // them, and the read-back benchmark compares against exactly that.
        generator.Did(ecuData.MakeDidCollection().Add(), i);
        generator.Service(application.MakeServiceCollection().Add(), i);
        generator.Routine(ecuData.MakeRoutineCollection().Add(), i);
        generator.MemoryArea(ecuData.MakeMemoryAreaCollection().Add(), i);
        generator.Dtc(dtcs.MakeDtc().Add(), i);
        generator.Note(model.MakeNoteCollection().Add(), i);
    }
    return pModel;
}

} // namespace NBench
