// The fixtures under tests/data/reader read into the model they describe:
// part by part through the model's own accessors, class and member coverage
// through the schema, and the way back through the XML writer.
#include "ReaderTestSupport.h"

#include "RoMDX40Model/VMdx40XmlWriter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

using namespace NMDX40;
using NReaderTest::ReadFixture;

namespace {

// Reads the fixtures into models and checks them from several sides. A table joins values from the
// model's accessors into one text and compares it with the expected one. The writer must give back
// the canonical files, and what it writes must read into an equal model. A walk over the models,
// held against the schema, finds classes and members that no fixture shows, and a few objects must
// know their line. The tests share only these lists of names and load their own models. A fixture
// in this first list must match the writer's default output character for character.
const char* const kCanonicalFixtures[] = {"administration.xml", "protocol.xml", "ecudata.xml", "dtc.xml"};
// Adds markup.xml, whose content is compared but whose text is not: it uses lexical forms that the
// writer need not repeat. A new fixture has to be entered here to count for the round trip and for
// coverage.
const char* const kAllFixtures[] = {"administration.xml", "protocol.xml", "ecudata.xml", "dtc.xml", "markup.xml"};

// Texts of the parts to compare; numbers and flags in decimal, enumerations by their text.
std::wstring W(const wchar_t* pText) { return pText; }
// Lets accessors that return a std::wstring, and texts built on the spot, go through Join like the
// plain pointers.
std::wstring W(const std::wstring& text) { return text; }
// A wide pointer would also convert to bool, and C++ prefers that to building a std::wstring. The
// pointer overload above is therefore needed: without it, texts would come out as "true".
std::wstring W(bool value) { return value ? L"true" : L"false"; }
// Numbers come out in decimal whatever base the fixture uses, so an expected 61840 stands for
// 0xF190.
std::wstring W(unsigned int value) { return std::to_wstring(value); }
// Where std::size_t is wider than unsigned int, it needs this overload: the conversions to bool,
// int, unsigned int and double rank equally, and the call would be ambiguous.
std::wstring W(std::size_t value) { return std::to_wstring(value); }
std::wstring W(int value) { return std::to_wstring(value); }
// Gives the shortest form of six decimals, so that expected texts can be written naturally:
// -40.500000 becomes -40.5 and 6513.000000 becomes 6513.
std::wstring W(double value)
{
    // Fixed notation with six decimals, so anything smaller is rounded away. Values that differ
    // only there need a direct comparison, as in the numeric ranges row.
    std::wstring text = std::to_wstring(value);
    while (text.size() > 1 && text.back() == L'0') text.pop_back();
    // Stripping the zeros of a whole number leaves a trailing point: 0.000000 shrinks to "0." and
    // only here to "0". Zeros before the point are kept, because the loop stops at the point.
    if (!text.empty() && text.back() == L'.') text.pop_back();
    return text;
}
// The condition takes this template out of the running for types that are not enumerations, so the
// overloads above still serve texts and numbers. For an enumeration it is the exact match and wins
// over the conversion to int.
template <class E, class = std::enable_if_t<std::is_enum<E>::value>>
std::wstring W(E value)
{
    // The text table belongs to the enumeration type, and its index is the numeric value.
    const VEnumInfo& info = EnumInfoOf<E>();
    const unsigned int n = static_cast<unsigned int>(value);
    // The range check comes before the table is read. A value beyond the table shows as its
    // number, such as "#7", and so fails the comparison visibly instead of reading past the end.
    return n < info.nCount ? info.pTexts[n] : L"#" + std::to_wstring(n);
}
// The equals sign is added here and is not part of the content. An instruction without content
// gives "keep=", and content with a sign of its own gives two, as in the expected checked=by="QA".
std::wstring W(const VProcessingInstruction& pi) { return std::wstring(pi.GetName()) + L"=" + pi.GetContent(); }

// Turns values of mixed types into one line to compare: a count of 2, false and the text x give
// "2|false|x". The comma fold works from left to right, so the order of the arguments is the order
// in the text.
template <class... T>
std::wstring Join(const T&... parts)
{
    std::wstring text;
    // Tells the first part apart by a flag and not by an empty text. If the first part is itself
    // empty, the bar after it must still appear, as in the fixed bytes row, whose expected text
    // begins with a bar.
    bool first = true;
    ((text += (first ? L"" : L"|") + W(parts), first = false), ...);
    return text;
}

// Works for whatever has a ProcessingInstructionCollection: the root, a wrapper's collection or a
// single object. The index counts from 0 and must be below the number of instructions, since the
// walk does not look for the end.
template <class C>
const VProcessingInstruction& Pi(const C& element, std::size_t nIndex)
{
    // The iterator starts at the first instruction and moves on nIndex times, so index 0 does not
    // move at all.
    auto it = element.ProcessingInstructionCollection().Begin();
    for (std::size_t i = 0; i < nIndex; ++i) ++it;
    // Refers into the element, so it is valid only while the model lives. The table turns it into
    // text at once.
    return *it;
}

// This and the helpers after it only shorten the paths in the table. They return references into
// the model and copy nothing.
const VAdministration& Admin(const VMdx& m) { return m.GetAdministration(); }
const VApplicationLayer& App(const VMdx& m) { return m.GetProtocol().GetApplicationLayer(); }
// The index is the place in the fixture, from 0. In protocol.xml service 0 carries nearly all
// details and service 1 is the sparse one.
const VService& Service(const VMdx& m, std::size_t i) { return App(m).ServiceCollection().At(i); }
const VDid& Did(const VMdx& m, std::size_t i) { return m.GetEcuData().DidCollection().At(i); }
// Takes the first routine without asking for the count, so it fits only a fixture that has one.
const VRoutine& Routine(const VMdx& m) { return m.GetEcuData().RoutineCollection().At(0); }
const VDiagnosticTroubleCodes& Dtcs(const VMdx& m) { return m.GetEcuData().GetDiagnosticTroubleCodes(); }
// Stays with the first DTC; the index chooses among its failure infos. Index 0 is the full one and
// index 1 the bare one.
const VDtcFailureInfo& FailureInfo(const VMdx& m, std::size_t i) { return Dtcs(m).Dtc().At(0).DtcFailureInfo().At(i); }
// Belongs to failure info 0. Info 1 has no continuous parameters, which its own row checks.
const VDtcContinuousParameters& Continuous(const VMdx& m) { return FailureInfo(m, 0).GetDtcContinuousParameters(); }

// Casting to a reference throws std::bad_cast when the fixture holds another alternative. The test
// then fails at that row instead of reading members of the wrong class.
template <class T>
const T& As(const IParameterTypeChoice& choice) { return dynamic_cast<const T&>(choice); }

// One row of the table: where to read, how to turn the values into text, and what must come out.
struct VPartCase {
    // Also the key under which the test keeps the model, so rows with the same name share one
    // read.
    const char* pFixture;
    // Serves only the failure message, so the same part name may appear for two fixtures.
    const char* pPart;
    // Receives a model that is known to exist. Returning text rather than checking by itself lets
    // one comparison show all values of the part at once.
    std::function<std::wstring(const VMdx&)> get;
    // The values in the order of the Join arguments, parted by bars. An accessor added in the
    // middle needs its text at the same position here.
    std::wstring expected;
};

// Rows pair values that are present with Has checks for members left out, because an empty text or
// a 0 alone would not show whether the member was there. Rows may stand in any order, since the
// test finds the model by fixture name.
const VPartCase kParts[] = {
    // Root, administration, procedures, deviations, notes, dependencies.
    {"administration.xml", "root", [](const VMdx& m) { return Join(m.GetVersion(), m.GetComment(), Pi(m, 0), Pi(m, 1), m.HasProtocol(), m.HasEcuData()); },
     L"4.0.2|Administration, procedures, deviations, notes and dependencies of the door module|generator=mdxgen 2.1|checked=by=\"QA\"|false|false"},
    {"administration.xml", "administration", [](const VMdx& m) { const VAdministration& a = Admin(m); return Join(a.GetComment(), a.GetEcuNameCollection().Count(), a.GetShortNameCollection().Count(), a.HasTableFieldChoiceCollection()); },
     L"who the ECU is|2|2|true"},
    {"administration.xml", "ECU names", [](const VMdx& m) { const VEcuNameCollection& c = Admin(m).GetEcuNameCollection(); return Join(c.At(0).GetDepRef(), c.At(0).GetName(), c.At(1).HasDepRef(), c.At(1).GetName()); },
     L"DEP_VARIANT|Door Control Module|false|Driver Door Module"},
    {"administration.xml", "short names", [](const VMdx& m) { const VShortNameCollection& c = Admin(m).GetShortNameCollection(); return Join(c.At(0).GetDepRef(), c.At(0).GetName(), c.At(1).HasDepRef(), c.At(1).GetName()); },
     L"DEP_VARIANT|DCM|false|DDM"},
    {"administration.xml", "SSDS information", [](const VMdx& m) { const VSsdsInformation& s = Admin(m).GetSsdsInformation(); return Join(s.GetSsdsPartNumber(), s.GetSsdsNoticeNumber(), s.GetEcuSoftwareAffected()); },
     L"SSDS-4471|N-2024-17|NOT_APPLICABLE"},
    {"administration.xml", "document collection", [](const VMdx& m) { const VDocumentCollection& c = Admin(m).DocumentCollection(); return Join(c.GetComment(), Pi(c, 0), c.Count()); },
     L"the documents this description follows|order=by-number|2"},
    {"administration.xml", "documents", [](const VMdx& m) { const VDocument& d = Admin(m).DocumentCollection().At(0); const VDocument& e = Admin(m).DocumentCollection().At(1);
         // The second document leaves out its ID, short name, version and number. The four false
         // in a row stand for these, and its publisher after them shows that the rest was still
         // read.
         return Join(d.GetId(), d.GetName(), d.GetShortname(), d.GetPublisher(), d.GetVersion(), d.GetDocumentNumber(), e.HasId(), e.HasShortname(), e.HasVersion(), e.HasDocumentNumber(), e.GetPublisher()); },
     L"DOC_DIAG|Diagnostic Specification|DiagSpec|Body Electronics|3.1|BE-0042|false|false|false|false|Networks"},
    {"administration.xml", "diagnostics lists", [](const VMdx& m) { return Join(Admin(m).GetApplicationDiagnostics().GetPllRefs(), Admin(m).GetBootloaderDiagnostics().GetPllRefs(), Admin(m).GetLegislatedDiagnostics().GetPllRefs()); },
     L"PLL_HS PLL_MS|PLL_HS|PLL_MS"},
    {"administration.xml", "table", [](const VMdx& m) { const VTableFieldChoiceCollection& c = Admin(m).TableFieldChoiceCollection(); const VTable& t = dynamic_cast<const VTable&>(c.At(0));
         // The collection mixes tables and fields, so an item is known only by its common base and
         // has to be cast. IsTable and IsField must agree with the class that the cast proves.
         return Join(c.Count(), c.At(0).IsTable(), c.At(0).IsField(), t.GetId(), t.GetName(), t.Field().Count(), t.Field().At(0).GetId(), t.Field().At(0).GetName(), t.Field().At(0).GetFieldValue(), t.Field().At(0).HasField()); },
     L"2|true|false|TAB_VARIANTS|Variants|1|FLD_LEFT|Left hand drive|LHD|false"},
    {"administration.xml", "field", [](const VMdx& m) { const VField& f = dynamic_cast<const VField&>(Admin(m).TableFieldChoiceCollection().At(1));
         // A field can hold fields of its own. The inner one, Country with the value DE, has no
         // ID, and the outer one's values must not be mixed up with it.
         return Join(f.IsField(), f.GetId(), f.GetName(), f.GetDescription(), f.GetFieldValue(), f.Field().Count(), f.Field().At(0).GetName(), f.Field().At(0).GetFieldValue(), f.Field().At(0).HasId()); },
     L"true|FLD_MARKET|Market|Where the vehicle is sold|EU|1|Country|DE|false"},
    {"administration.xml", "procedure", [](const VMdx& m) { const VProcedure& p = m.ProcedureCollection().At(0);
         // The comment comes from the collection, not from the procedure, so it must have been
         // kept with the wrapper. The last value, 2, is the number of steps that the next row
         // takes apart.
         return Join(m.ProcedureCollection().GetComment(), p.GetId(), p.GetDepRef(), p.GetAudience(), p.GetName(), p.GetDescription(), p.GetRequiredForService(), p.GetRequiredForEol(), p.GetFileReference().GetXlinkType(), p.GetFileReference().GetXlinkHref(), p.ProcedureStep().Count()); },
     L"procedures for the workshop|PROC_LEARN|DEP_VARIANT|SERVICE|Window learn|Teaches the window its end positions|NOT_APPLICABLE|NO|simple|procedures/window-learn.pdf|2"},
    {"administration.xml", "procedure steps", [](const VMdx& m) { const VProcedureStepCollection& s = m.ProcedureCollection().At(0).ProcedureStep();
         // Step 2 has neither ID nor name but does have a number and a description, hence the two
         // false in the middle.
         return Join(s.At(0).GetId(), s.At(0).GetName(), s.At(0).GetNumber(), s.At(0).GetDescription(), s.At(1).HasId(), s.At(1).HasName(), s.At(1).GetNumber(), s.At(1).GetDescription()); },
     L"STEP_1|Close|1|Close the window fully|false|false|2|Hold the switch for 3 s"},
    {"administration.xml", "deviation", [](const VMdx& m) { const VDeviation& d = m.DeviationCollection().At(0);
         // The two dates are separate parts of one deviation. They differ in month and day, so an
         // exchange of the two would show.
         return Join(d.GetId(), d.GetDeviationNumber(), d.GetDate().GetYear(), d.GetDate().GetMonth(), d.GetDate().GetDay(), d.GetDevStatus(), d.GetDateApproved().GetYear(), d.GetDateApproved().GetMonth(), d.GetDateApproved().GetDay(), d.GetDescription()); },
     L"DEV_7|D-7|2024|MAR|14|open|2024|APR|2|Session timeout is 6 s instead of 5 s"},
    {"administration.xml", "note", [](const VMdx& m) { const VNote& n = m.NoteCollection().At(0);
         // The expected text has a plain ampersand and angle brackets, so the model must hold the
         // characters themselves and not the references that stand for them in XML.
         return Join(n.GetId(), n.GetNumber(), n.GetName(), n.GetDate().GetMonth(), n.GetOriginator(), n.GetDescription()); },
     L"NOTE_1|1|Sleep current|DEC|J. Doe|Measured with all doors closed & locked <10 mA>"},
    {"administration.xml", "dependencies", [](const VMdx& m) { const VDependencyCollection& c = m.DependencyCollection();
         // The second dependency has an ID but no description and no values.
         return Join(c.Count(), c.At(0).GetId(), c.At(0).GetName(), c.At(0).GetDescription(), c.At(0).DependencyValue().Count(), c.At(1).GetId(), c.At(1).HasDescription(), c.At(1).HasDependencyValue()); },
     L"2|DEP_VARIANT|Variant|Driver or passenger door|2|DEP_EMPTY|false|false"},
    {"administration.xml", "dependency values", [](const VMdx& m) { const VDependencyValueCollection& v = m.DependencyCollection().At(0).DependencyValue();
         // The value and the range under one dependency value share a collection, which keeps them
         // in the order of the file.
         const VDepValueDepRangeChoiceCollection& first = v.At(0).DepValueDepRangeChoiceCollection();
         // Checks the kinds before the next two rows cast: item 0 is a value and item 1 a range.
         // The second dependency value has one item only.
         return Join(first.Count(), first.At(0).IsDepValue(), first.At(1).IsDepRange(), v.At(1).DepValueDepRangeChoiceCollection().Count()); },
     L"2|true|true|1"},
    {"administration.xml", "dep value", [](const VMdx& m) { const VDependencyValueCollection& v = m.DependencyCollection().At(0).DependencyValue();
         // The indices rest on the order checked in the row above; with the items exchanged this
         // cast would throw.
         const VDepValue& a = dynamic_cast<const VDepValue&>(v.At(0).DepValueDepRangeChoiceCollection().At(0));
         const VDepValue& b = dynamic_cast<const VDepValue&>(v.At(1).DepValueDepRangeChoiceCollection().At(0));
         // The start 0 is a real value in the first one. The second has no start or length at all,
         // and only the Has calls can tell the two situations apart.
         return Join(a.GetSubFieldOrCdpRef(), a.GetSubstringStart(), a.GetStringLength(), a.GetBaseMember(), b.HasSubstringStart(), b.HasStringLength(), b.GetBaseMember()); },
     L"CDP_SIDE|0|3|DRV|false|false|PAS"},
    {"administration.xml", "dep range", [](const VMdx& m) { const VDepRange& r = dynamic_cast<const VDepRange&>(m.DependencyCollection().At(0).DependencyValue().At(0).DepValueDepRangeChoiceCollection().At(1));
         // The same collection as before, now at index 1, where the range stands.
         return Join(r.GetSubFieldOrCdpRef(), r.GetMinDepValue(), r.GetMaxDepValue()); },
     L"CDP_LEVEL|2|5"},

    // Protocol.
    {"protocol.xml", "protocol", [](const VMdx& m) { const VProtocol& p = m.GetProtocol(); return Join(p.GetComment(), p.PhysicalAndLinkLayer().Count(), p.HasNetworkLayer(), p.HasApplicationLayer()); },
     L"two buses|2|true|true"},
    {"protocol.xml", "physical and link layer", [](const VMdx& m) { const VPhysicalAndLinkLayer& l = m.GetProtocol().PhysicalAndLinkLayer().At(0);
         // Addresses stay texts as written, so 0x7E0 is expected with its prefix, while data rate
         // and address size are expected in decimal.
         return Join(l.GetId(), l.GetDepRef(), l.GetName(), l.GetCircuitry(), l.GetDataRate(), l.GetAddressSize(), l.GetPhysicalAddress(), l.GetFunctionalAddress(), l.GetSecondaryFunctionalAddress(), l.GetResponseAddress(),
                     l.UudtResponseAddresses().GetCount(), l.UudtResponseAddresses().GetAt(0).c_str(), l.UudtResponseAddresses().GetAt(1).c_str()); },
     L"PLL_HS|DEP_VARIANT|High speed CAN|HIGH_SPEED_CAN|500000|11|0x7E0|0x7DF|0x7DE|0x7E8|2|0x5E8|0x5E9"},
    {"protocol.xml", "connector and pins", [](const VMdx& m) { const VConnector& c = m.GetProtocol().PhysicalAndLinkLayer().At(0).GetConnector();
         // Both pins are read with name and number, so their order and the pairing count: CAN_H
         // with 6, CAN_L with 14.
         return Join(c.GetName(), c.Pin().Count(), c.Pin().At(0).GetName(), c.Pin().At(0).GetNumber(), c.Pin().At(1).GetName(), c.Pin().At(1).GetNumber()); },
     L"X1|2|CAN_H|6|CAN_L|14"},
    {"protocol.xml", "second layer", [](const VMdx& m) { const VPhysicalAndLinkLayer& l = m.GetProtocol().PhysicalAndLinkLayer().At(1);
         // The last two values belong together: the address list is present but has no entries. An
         // empty wrapper is therefore not the same as a missing one, and reading its count is
         // allowed.
         return Join(l.GetCircuitry(), l.HasDepRef(), l.HasConnector(), l.HasFunctionalAddress(), l.HasUudtResponseAddresses(), l.UudtResponseAddresses().GetCount()); },
     L"MEDIUM_SPEED_CAN|false|false|false|true|0"},
    {"protocol.xml", "network layer", [](const VMdx& m) { const VNetworkLayer& n = m.GetProtocol().GetNetworkLayer();
         // The second message size has no ID. The sizes 4095 and 258 come from the text of the
         // elements, the references from the attributes' side of the model.
         return Join(n.GetDeltaP2(), n.GetGateway(), n.GetSubNode(), n.MaxMsgSize().Count(), n.MaxMsgSize().At(0).GetId(), n.MaxMsgSize().At(0).GetSessionRefs(), n.MaxMsgSize().At(0).GetBaseMember(), n.MaxMsgSize().At(1).HasId(), n.MaxMsgSize().At(1).GetBaseMember()); },
     L"50|NO|none|2|MMS_DEFAULT|SES_DEFAULT|4095|false|258"},
    {"protocol.xml", "timing", [](const VMdx& m) { const VApplicationLayerTimingParameters& t = App(m).GetApplicationLayerTimingParameters();
         // The three timing lists have the same shape, so each is given its own mix of sessions
         // and value. A list filled from its neighbour would show.
         return Join(t.P2Max().At(0).GetSessionRefs(), t.P2Max().At(0).GetBaseMember(), t.P2StarMax().At(0).GetSessionRefs(), t.P2StarMax().At(0).GetBaseMember(), t.S3ServerTimeout().At(0).GetSessionRefs(), t.S3ServerTimeout().At(0).GetBaseMember()); },
     L"SES_DEFAULT SES_EXT|50|SES_DEFAULT|5000|SES_EXT|5000"},
    {"protocol.xml", "negative response codes", [](const VMdx& m) { const VNegativeResponseCodeCollection& c = App(m).NegativeResponseCodeCollection();
         // The number is expected as 18, which is 0x12 and matches the ID NRC_12; 49 is 0x31 in
         // the same way.
         return Join(c.Count(), c.At(0).GetId(), c.At(0).GetName(), c.At(0).GetNumber(), c.At(0).GetDescription(), c.At(1).GetNumber(), c.At(1).HasDescription()); },
     L"2|NRC_12|subFunctionNotSupported|18|The sub-function is unknown|49|false"},
    {"protocol.xml", "sessions", [](const VMdx& m) { const VSessionCollection& c = App(m).SessionCollection();
         // The default session has no description, while the extended one has a description and
         // both conditions.
         return Join(c.At(0).GetId(), c.At(0).GetNumber(), c.At(0).HasDescription(), c.At(1).GetName(), c.At(1).GetDescription(), c.At(1).GetEntryConditions(), c.At(1).GetExitConditions()); },
     L"SES_DEFAULT|1|false|Extended|For the workshop|Vehicle speed 0|S3 timeout"},
    {"protocol.xml", "security level", [](const VMdx& m) { const VSecurityLevel& s = App(m).SecurityLevelCollection().At(0);
         // Seed and key are two parts of the same form. SF_01 and SF_02 differ so that a swap is
         // noticed.
         return Join(s.GetId(), s.GetDepRef(), s.GetName(), s.GetRequestSeedSf().GetSeedRef(), s.GetSendKeySf().GetSeedRef(), s.GetDescription(), s.GetEntryConditions(), s.GetExitConditions()); },
     L"SEC_1|DEP_VARIANT|Level 1|SF_01|SF_02|Workshop access|Extended session|Session change"},
    {"protocol.xml", "service", [](const VMdx& m) { const VService& s = Service(m, 0);
         // Session references are one text with a blank between them, not a list, so "SES_DEFAULT
         // SES_EXT" is a single part of the line.
         return Join(s.GetId(), s.GetSessionRefs(), s.GetSecurityRefs(), s.GetDepRef(), s.GetName(), s.GetNumber(), s.GetDescription(), s.GetEntryConditions(), s.GetExitConditions()); },
     L"SRV_10|SES_DEFAULT SES_EXT|SEC_1|DEP_VARIANT|DiagnosticSessionControl|16|Changes the session|none|none"},
    {"protocol.xml", "addressing", [](const VMdx& m) { const VService& s = Service(m, 0);
         // Physical and functional addressing carry an answer as their own text. Only the first
         // names sessions, hence the false before NO.
         return Join(s.GetPhysicalAddressingSupported().GetSessionRefs(), s.GetPhysicalAddressingSupported().GetBaseMember(), s.GetFunctionalAddressingSupported().HasSessionRefs(), s.GetFunctionalAddressingSupported().GetBaseMember()); },
     L"SES_DEFAULT|NOT_APPLICABLE|false|NO"},
    {"protocol.xml", "sub-functions", [](const VMdx& m) { const VSubfunctionsSupported& f = Service(m, 0).GetSubfunctionsSupported(); const VSubfunctionParameter& p = f.SubfunctionParameter().At(0);
         // The second sub-function parameter has neither number nor name, which the last two
         // values show.
         return Join(f.GetSprSupported().GetSessionRefs(), f.GetSprSupported().GetBaseMember(), p.GetId(), p.GetParamRef(), p.GetSessionRefs(), p.GetSecurityRefs(), p.GetName(), p.GetNumber(), p.GetDescription(), f.SubfunctionParameter().At(1).HasNumber(), f.SubfunctionParameter().At(1).HasName()); },
     L"SES_EXT|NOT_APPLICABLE|SFP_DEFAULT|SES_DEFAULT|SES_EXT|SEC_1|defaultSession|1|Back to default|false|false"},
    {"protocol.xml", "P4 max", [](const VMdx& m) { const VP4MaxCollection& c = Service(m, 0).P4Max();
         // Two entries, of which the second has only its value. It must not inherit the ID or
         // sessions of the first.
         return Join(c.At(0).GetId(), c.At(0).GetSessionRefs(), c.At(0).GetBaseMember(), c.At(1).HasId(), c.At(1).HasSessionRefs(), c.At(1).GetBaseMember()); },
     L"P4_DEFAULT|SES_DEFAULT|100|false|false|200"},
    {"protocol.xml", "service 14", [](const VMdx& m) { const VService14SpecificParameters& p = Service(m, 0).Service14SpecificParametersCollection().At(0);
         // The DTC groups remain texts with their prefix and leading zeros, so 0x000100 must not
         // turn into 256.
         return Join(p.GetId(), p.GetSessionRefs(), p.GroupOfDtcSupported().Count(), p.GroupOfDtcSupported().At(0), p.GroupOfDtcSupported().At(1)); },
     L"S14|SES_EXT|2|0xFFFFFF|0x000100"},
    {"protocol.xml", "service 22", [](const VMdx& m) { const VService22SpecificParameters& p = Service(m, 0).Service22SpecificParametersCollection().At(0);
         // The value 8 is a number here, whereas the memory lengths in the next row are lists of
         // texts.
         return Join(p.GetId(), p.GetSessionRefs(), p.GetMaxElementsInRequest()); },
     L"S22|SES_DEFAULT|8"},
    {"protocol.xml", "service 23", [](const VMdx& m) { const VService23SpecificParameters& p = Service(m, 0).Service23SpecificParametersCollection().At(0);
         // Read from left to right: sessions present, 2 address lengths, which are 4 and 2, then
         // one size length of 2.
         return Join(p.HasSessionRefs(), p.MemoryAddressParameterLength().GetCount(), p.MemoryAddressParameterLength().GetAt(0).c_str(), p.MemoryAddressParameterLength().GetAt(1).c_str(), p.MemorySizeParameterLength().GetAt(0).c_str(),
                     p.MemorySizeParameter().At(0).GetMinMemorySizeParameter(), p.MemorySizeParameter().At(0).GetMaxMemorySizeParameter()); },
     L"true|2|4|2|2|1|255"},
    {"protocol.xml", "service 2A", [](const VMdx& m) { const VService2aSpecificParameters& p = Service(m, 0).Service2aSpecificParametersCollection().At(0); const VTransmissionModeSupported& t = p.TransmissionModeSupported().At(0);
         // The transmission mode is nested one level deeper than the limits after it. Its values
         // stand in the middle of the line, between the ID and the 4.
         return Join(p.GetId(), t.GetName(), t.GetNumber(), t.GetTransmissionRate(), t.GetDescription(), p.GetMaxElementsInRequest(), p.GetMaxActivePeriodicIds(), p.GetUnavailableFunctionality()); },
     L"S2A|sendAtSlowRate|1|1000|Once a second|4|16|fast rate"},
    {"protocol.xml", "service 2C", [](const VMdx& m) { const VService2cSpecificParameters& p = Service(m, 0).Service2cSpecificParametersCollection().At(0);
         // Has checks stand beside the values here because both members are optional lists:
         // present, and with an entry at index 0.
         return Join(p.GetMaxElementsInRequest(), p.GetMaxPeriodicIdSize(), p.HasMemoryAddressParameterLength(), p.MemoryAddressParameterLength().GetAt(0).c_str(), p.MemorySizeParameterLength().GetAt(0).c_str(), p.HasMemorySizeParameter(), p.MemorySizeParameter().At(0).GetMaxMemorySizeParameter()); },
     L"2|7|true|3|1|true|4"},
    {"protocol.xml", "service 2F", [](const VMdx& m) { const VIoControlParameterCollection& c = Service(m, 0).Service2fSpecificParametersCollection().At(0).IoControlParameter();
         // The first control parameter has number 0, a real value. The second lacks a description
         // but keeps its number 3.
         return Join(c.At(0).GetId(), c.At(0).GetName(), c.At(0).GetNumber(), c.At(0).GetDescription(), c.At(1).GetId(), c.At(1).GetNumber(), c.At(1).HasDescription()); },
     L"IOCP_RETURN|returnControlToECU|0|Ends the override|IOCP_SHORT|3|false"},
    {"protocol.xml", "services 34 and 35", [](const VMdx& m) { const VService34SpecificParameters& a = Service(m, 0).Service34SpecificParametersCollection().At(0); const VService35SpecificParameters& b = Service(m, 0).Service35SpecificParametersCollection().At(0);
         // Both services have format identifiers of the same class. The alias f belongs to service
         // 34 only; service 35 is reached directly in the line below.
         const VDataFormatIdentifier& f = a.DataFormatIdentifierCollection().At(0);
         // The numbers 0 and 16 and the lengths 4 and 2 differ between the two services, so values
         // read into the wrong one would be seen.
         return Join(a.GetSessionRefs(), f.GetName(), f.GetNumber(), f.GetDescription(), a.GetMemoryAddressParameterLength(), a.GetMemorySizeParameterLength(), b.HasId(), b.DataFormatIdentifierCollection().At(0).GetNumber(), b.GetMemorySizeParameterLength()); },
     L"SES_PROG|plain|0|Neither compressed nor encrypted|4|4|true|16|2"},
    {"protocol.xml", "service 3D", [](const VMdx& m) { const VService3dSpecificParameters& p = Service(m, 0).Service3dSpecificParametersCollection().At(0);
         // Looks at the second size length and the upper limit, after service 23 has covered the
         // same lists from their start.
         return Join(p.GetId(), p.MemorySizeParameterLength().GetCount(), p.MemorySizeParameterLength().GetAt(1).c_str(), p.MemorySizeParameter().At(0).GetMaxMemorySizeParameter()); },
     L"S3D|2|2|64"},
    {"protocol.xml", "service NRCs", [](const VMdx& m) { const VNrcCollection& c = Service(m, 0).NrcCollection();
         // The second NRC has a reference but no text, so the expected line ends with a bar and
         // nothing after it.
         return Join(c.Count(), c.At(0).GetId(), c.At(0).GetNrcRef(), c.At(0).GetBaseMember(), c.At(1).HasId(), c.At(1).GetNrcRef(), c.At(1).GetBaseMember()); },
     L"2|SRV_10_NRC_12|NRC_12|sub-function unknown|false|NRC_31|"},
    {"protocol.xml", "implementation status", [](const VMdx& m) { const VImplementationStatus& s = Service(m, 0).GetImplementationStatus(); const VDateWeek& w = dynamic_cast<const VDateWeek&>(s.GetDateDateWeekChoice());
         // Date and date with week are alternatives behind one interface. The two Is calls must be
         // opposite, and the cast proves the week form before year 2024 and week 12 are read.
         return Join(s.GetMilestone(), s.GetDateDateWeekChoice().IsDate(), s.GetDateDateWeekChoice().IsDateWeek(), w.GetYear(), w.GetWeek()); },
     L"B-sample|false|true|2024|12"},
    {"protocol.xml", "test status", [](const VMdx& m) { const VImplementationStatus& s = Service(m, 0).GetImplementationStatus(); const VSupplierTestStatus& t = s.GetSupplierTestStatus(); const VOemTestStatus& o = s.GetOemTestStatus();
         // The supplier's status uses the day form and the OEM's the week form. The casts would
         // throw if the two were exchanged.
         const VDate& d = dynamic_cast<const VDate&>(t.GetDateDateWeekChoice()); const VDateWeek& w = dynamic_cast<const VDateWeek&>(o.GetDateDateWeekChoice());
         // Both statuses have the same members, so all their values differ: PASSED against
         // IN_PROGRESS, B1 against B2, software 1.2.3 against 1.3.0.
         return Join(t.GetTestStatus(), t.GetMilestone(), d.GetYear(), d.GetMonth(), d.GetDay(), t.GetTestSwVersion(), t.GetTestSpecification(), o.GetTestStatus(), o.GetMilestone(), w.GetWeek(), o.GetTestSwVersion(), o.GetTestSpecification()); },
     L"PASSED|B1|2024|FEB|29|1.2.3|TS-10|IN_PROGRESS|B2|20|1.3.0|OEM-TS-10"},
    {"protocol.xml", "second service", [](const VMdx& m) { const VService& s = Service(m, 1);
         // The NRC collection is present with no entries, while P4 max is absent. Collections may
         // be counted without asking first and give 0 here.
         return Join(s.HasId(), s.HasSecurityRefs(), s.GetNumber(), s.HasNrcCollection(), s.NrcCollection().Count(), s.HasP4Max(), s.Service22SpecificParametersCollection().Count(), s.HasImplementationStatus()); },
     L"false|false|62|true|0|false|0|false"},

    // ECU data.
    {"ecudata.xml", "ECU data", [](const VMdx& m) { const VEcuData& e = m.GetEcuData();
         // This fixture has no trouble codes, hence the false between the two DIDs and the one
         // routine; they are in a fixture of their own.
         return Join(Pi(e, 0), e.DidCollection().GetComment(), e.DidCollection().Count(), e.HasDiagnosticTroubleCodes(), e.RoutineCollection().Count(), e.HasMemoryAreaCollection()); },
     L"section=ecu-data|identification and status|2|false|1|true"},
    {"ecudata.xml", "DID", [](const VMdx& m) { const VDid& d = Did(m, 0);
         // 61840 is 0xF190, as in the ID. The size of 17 bytes has to fit the bit range in the
         // sub-field row.
         return Join(d.GetId(), d.GetAudience(), d.GetDepRef(), d.GetName(), d.GetShortname(), d.GetNumber(), d.GetDescription(), d.GetByteSize(), d.GetDidType()); },
     L"DID_F190|ALL|DEP_VARIANT|VIN|Vin|61840|Vehicle identification number|17|IDENTIFICATION"},
    {"ecudata.xml", "DID access", [](const VMdx& m) { const VDidAccessParameters& a = Did(m, 0).GetAccessParameters();
         // Readable and writeable are given, the other three kinds are absent. Readable has no
         // security references, writeable has them.
         return Join(a.GetReadable().GetServiceRefs(), a.GetReadable().GetSessionRefs(), a.GetReadable().HasSecurityRefs(), a.GetWriteable().GetServiceRefs(), a.GetWriteable().GetSecurityRefs(), a.HasPeriodic(), a.HasControllable(), a.HasScalable()); },
     L"SRV_22|SES_DEFAULT SES_EXT|false|SRV_2E|SEC_1|false|false|false"},
    {"ecudata.xml", "ASCII sub-field", [](const VMdx& m) { const VSubField& f = Did(m, 0).SubField().At(0); const VDataDefinition& d = f.GetDataDefinition(); const VAsciiParameters& a = As<VAsciiParameters>(d.GetParameterTypeChoice());
         // The bits run from 0 to 135, which makes 136 bits or the 17 bytes of the DID.
         return Join(f.GetId(), f.GetDepRef(), f.GetName(), f.GetShortname(), f.GetDescription(), f.GetLeastSigBit(), f.GetMostSigBit(), f.GetEcuConnectorPin(),
                     d.GetId(), d.GetDataType(), d.GetDescription(), d.GetParameterTypeChoice().IsAsciiParameters(), a.GetJustification(), a.GetAsciiFillValue(), d.GetDefaultValue()); },
     L"SF_VIN|DEP_VARIANT|VIN text|VinText|Seventeen characters|0|135|none|DD_VIN|ASCII|ASCII, padded|true|RIGHT|0x20|00000000000000000"},
    {"ecudata.xml", "second DID", [](const VMdx& m) { const VDid& d = Did(m, 1);
         // The counterpart of the first DID: its optional members are absent, and three sub-fields
         // follow that hold the other parameter types.
         return Join(d.HasAudience(), d.HasShortname(), d.HasDescription(), d.HasByteSize(), d.GetDidType(), d.SubField().Count(), d.HasImplementationStatus()); },
     L"false|false|false|false|IO_CONTROL|3|true"},
    {"ecudata.xml", "controllable and more", [](const VMdx& m) { const VDidAccessParameters& a = Did(m, 1).GetAccessParameters(); const VControllable& c = a.Controllable().At(0); const VControllable& d = a.Controllable().At(1);
         // The first controllable has all references and conditions. IOCP references stay one text
         // with a blank between the two names.
         return Join(a.GetPeriodic().GetServiceRefs(), a.GetPeriodic().GetSecurityRefs(), c.GetServiceRefs(), c.GetSessionRefs(), c.GetSecurityRefs(), c.GetIocpRefs(), c.GetSubFieldRefs(), c.GetEntryConditions(), c.GetExitConditions(),
                     d.HasSecurityRefs(), d.HasSubFieldRefs(), d.HasEntryConditions(), a.GetScalable().GetServiceRefs(), a.GetScalable().GetSessionRefs()); },
     L"SRV_2A|SEC_1|SRV_2F|SES_EXT|SEC_1|IOCP_RETURN IOCP_SHORT|SF_POS|Window not moving|Key off|false|false|false|SRV_24|SES_DEFAULT"},
    {"ecudata.xml", "numeric parameters", [](const VMdx& m) { const VDataDefinition& d = Did(m, 1).SubField().At(0).GetDataDefinition(); const VNumericParameters& n = As<VNumericParameters>(d.GetParameterTypeChoice());
         // Signs and fractions are the point here: a denominator of -10, an offset of -40.5, and a
         // high end of 6513 that prints without decimals. HasRange covers the low and high ends as
         // one member.
         return Join(d.GetDataType(), n.GetResolution().GetNumerator(), n.GetResolution().GetDenominator(), n.GetOffset(), n.GetUnits(), n.HasRange(), n.GetRangeLow(), n.GetRangeHigh()); },
     L"UNSIGNED_INTEGER|1|-10|-40.5|mm|true|-40.5|6513"},
    {"ecudata.xml", "numeric ranges", [](const VMdx& m) { const VNumericRanges& r = Did(m, 1).SubField().At(0).GetNumericRanges();
         // These limits are exact in binary or short in decimal, so their texts are a fair
         // comparison.
         return Join(r.ReadRange().At(0).GetMinReadValue(), r.ReadRange().At(0).GetMaxReadValue(), r.WriteRange().At(0).GetMinWriteValue(), r.WriteRange().At(0).GetMaxWriteValue(),
                     r.ControlRange().At(0).GetMinControlValue() == 1e-06, r.ControlRange().At(0).GetMaxControlValue() == 5e+20); },
     L"0.5|650.25|0.125|600|true|true"},
    {"ecudata.xml", "enumerated parameters", [](const VMdx& m) { const VSubField& f = Did(m, 1).SubField().At(1); const VEnumMemberCollection& e = dynamic_cast<const VEnumMemberCollection&>(f.GetDataDefinition().GetParameterTypeChoice());
         // The collection of members is itself the alternative chosen by the data definition, so
         // the cast leads straight to it. Member 0 has the value 0 and member 1 the value 1.
         return Join(e.IsEnumeratedParameters(), e.Count(), e.At(0).GetId(), e.At(0).GetDepRef(), e.At(0).GetEnumValue(), e.At(0).GetDescription(), e.At(1).HasDepRef(), e.At(1).GetEnumValue(), f.GetUncontrollableEnumValues().GetEnumRefs(), f.HasNumericRanges()); },
     L"true|2|EM_STOP|DEP_VARIANT|0|Stopped|false|1|EM_STOP|false"},
    {"ecudata.xml", "BCD parameters and a DID's date", [](const VMdx& m) { const VBcdParameters& b = As<VBcdParameters>(Did(m, 1).SubField().At(2).GetDataDefinition().GetParameterTypeChoice());
         // The third sub-field holds the BCD form. Together with the two rows above, the three
         // sub-fields of this DID show three different parameter types.
         const VDate& d = dynamic_cast<const VDate&>(Did(m, 1).GetImplementationStatus().GetDateDateWeekChoice());
         // The fill value 0xF remains a text, while the date gives its year and day as plain
         // decimals.
         return Join(b.IsBcdParameters(), b.GetJustification(), b.GetBcdFillValue(), d.IsDate(), d.GetYear(), d.GetMonth(), d.GetDay()); },
     L"true|NONE|0xF|true|2024|JUN|3"},
    {"ecudata.xml", "routine", [](const VMdx& m) { const VRoutine& r = Routine(m);
         // The number 515 is 0x0203, which matches the ID.
         return Join(r.GetId(), r.GetAudience(), r.GetSessionRefs(), r.GetSecurityRefs(), r.GetDepRef(), r.GetName(), r.GetShortname(), r.GetNumber(), r.GetDescription(), r.GetMaxRoutineRunTime(), r.GetRestartWhileRunning(), r.GetEntryConditions(), r.GetExitConditions(),
                     r.GetResultsInvalidationConditions().GetCondition(), r.GetResultsInvalidationConditions().GetBaseMember(), r.GetImplementationStatus().GetMilestone()); },
     L"RID_0203|SERVICE|SES_EXT|SEC_1|DEP_VARIANT|Check programming preconditions|CheckPre|515|Tells whether programming may start|200|NO|Engine off|Result sent|ON_RESTART|When the routine starts again|C-sample"},
    {"ecudata.xml", "routine start parameters", [](const VMdx& m) { const VRoutineStartParameters& s = Routine(m).GetRoutineStartParameters(); const VRoutineParam& p = s.RoutineRequestParameters().RoutineParam().At(0);
         // One byte with the highest bit 7. The parameter has sub-fields directly and therefore no
         // sequence.
         return Join(s.GetId(), p.GetId(), p.GetName(), p.GetShortname(), p.GetDescription(), p.GetByteSize(), p.SubField().At(0).GetMostSigBit(), p.HasSequenceOf()); },
     L"RSP_0203|RP_MODE|Mode|mode|What to check|1|7|false"},
    {"ecudata.xml", "sequence", [](const VMdx& m) { const VRoutineParam& p = Routine(m).GetRoutineStartParameters().RoutineResponseParameters().RoutineParam().At(0); const VSequenceOf& s = p.GetSequenceOf();
         // Here the sub-fields are inside the sequence and not in the parameter, the reverse of
         // the request. Two bytes give bit 15 as the highest.
         return Join(p.HasId(), p.HasSubField(), p.GetByteSize(), s.GetId(), s.GetSequenceMin(), s.GetSequenceMax(), s.SubField().At(0).GetName(), s.SubField().At(0).GetMostSigBit()); },
     L"false|false|2|SEQ_REASONS|0|8|Reason|15"},
    {"ecudata.xml", "stop and results", [](const VMdx& m) { const VRoutine& r = Routine(m);
         // The request parameters of the stop are present but hold no parameter: true is followed
         // by 0.
         return Join(r.GetRoutineStopParameters().GetId(), r.GetRoutineStopParameters().HasRoutineRequestParameters(), r.GetRoutineStopParameters().RoutineRequestParameters().RoutineParam().Count(), r.GetRoutineStopParameters().HasRoutineResponseParameters(),
                     r.GetRoutineRequestResultsParameters().GetId(), r.GetRoutineRequestResultsParameters().RoutineResponseParameters().RoutineParam().At(0).GetByteSize()); },
     L"RSTOP_0203|true|0|true|RRR_0203|1"},
    {"ecudata.xml", "memory area", [](const VMdx& m) { const VMemoryArea& a = m.GetEcuData().MemoryAreaCollection().At(0); const VMemoryAccessParameters& p = a.GetAccessParameters();
         // 4194304 is 0x400000 and 65536 is 0x10000; addresses and sizes are numbers here and lose
         // their base.
         return Join(a.GetId(), a.GetDepRef(), a.GetName(), a.GetShortname(), a.GetDescription(), a.GetStartAddress(), a.GetByteSize(), p.GetReadable().GetSecurityRefs(), p.GetWriteable().GetServiceRefs(),
                     p.GetDownloadable().GetServiceRefs(), p.GetDownloadable().GetSessionRefs(), p.GetDownloadable().GetSecurityRefs(), p.GetUploadable().GetServiceRefs(), p.GetUploadable().HasSecurityRefs()); },
     L"MA_CAL|DEP_VARIANT|Calibration|Cal|Calibration data in flash|4194304|65536|SEC_1|SRV_3D|SRV_34|SES_PROG|SEC_1|SRV_35|true"},
    {"ecudata.xml", "memory parameter", [](const VMdx& m) { const VMemoryParam& p = m.GetEcuData().MemoryAreaCollection().At(0).MemoryParam().At(0);
         // The offset 16 counts within the area, apart from its start address, which the reader
         // does not add.
         return Join(p.GetId(), p.GetName(), p.GetShortname(), p.GetDescription(), p.GetByteOffset(), p.GetByteSize(), p.GetMemoryArchitecture(), p.SubField().Count()); },
     L"MP_GAIN|Gain|gain|Motor gain|16|2|LITTLE_ENDIAN|1"},
    {"ecudata.xml", "configuration data", [](const VMdx& m) { const VConfigurationData& c = m.GetEcuData().GetConfigurationData(); const VCdid& d = c.CdidCollection().At(0); const VJlrvcParmNumber& j = c.JlrvcParmNumberCollection().At(0);
         // 4096 is 0x1000. The second entry of the first list has no ID, only its value 3.
         return Join(d.GetId(), d.GetNumber(), d.CdpMsb().At(0).GetId(), d.CdpMsb().At(0).GetDepRef(), d.CdpMsb().At(0).GetBaseMember(), d.CdpMsb().At(1).HasId(), d.CdpMsb().At(1).GetBaseMember(),
                     c.EcccParamNumberCollection().At(0).GetId(), c.EcccParamNumberCollection().At(0).GetDepRef(), c.EcccParamNumberCollection().At(0).GetBaseMember(),
                     j.GetId(), j.GetNumber(), j.SubParmMsb().At(0).GetId(), j.SubParmMsb().At(0).GetDepRef(), j.SubParmMsb().At(0).GetBaseMember()); },
     L"CDID_1|4096|CDP_SIDE|DEP_VARIANT|7|false|3|ECCC_1|DEP_VARIANT|120|JLRVC_1|17|SPM_1|DEP_VARIANT|1"},
    {"ecudata.xml", "security data", [](const VMdx& m) { const VSecurityData& s = m.GetEcuData().GetSecurityData(); const VFixedBytes& f = s.FixedBytes().At(0); const VFalseAccessData& a = s.FalseAccessData().At(0);
         // The outer list holds groups and the inner one single bytes. After the count 3 come the
         // first and the last byte, 18 and 255, in decimal.
         return Join(f.GetId(), f.GetSecurityRefs(), f.GetEncrypted(), f.GetEncryptionAlg(), f.GetDidRef(), f.GetEncryptedBytes(), f.FixedBytes().Count(), f.FixedBytes().At(0).GetValue(), f.FixedBytes().At(2).GetValue(),
                     a.GetId(), a.GetSecurityRefs(), a.GetFalseAccessAttempts(), a.GetFalseAccessDelay()); },
     L"FB_1|SEC_1|YES|AES-128|DID_F190|9A 0F 33|3|18|255|FAD_1|SEC_1|3|10000"},

    // Diagnostic trouble codes.
    {"dtc.xml", "supported lists", [](const VMdx& m) { const VDiagnosticTroubleCodes& d = Dtcs(m);
         // Status bit 0 has the number 0 and is present; the second bit has no ID.
         return Join(d.GetComment(), d.DtcStatusBitCollection().At(0).GetId(), d.DtcStatusBitCollection().At(0).GetName(), d.DtcStatusBitCollection().At(0).GetNumber(), d.DtcStatusBitCollection().At(0).GetDescription(), d.DtcStatusBitCollection().At(1).HasId(),
                     d.DtcFailureTypeCollection().At(0).GetId(), d.DtcFailureTypeCollection().At(0).GetNumber(), d.DtcFailureTypeCollection().At(0).GetDescription(),
                     d.DtcSnapshotRecordCollection().At(0).GetId(), d.DtcSnapshotRecordCollection().At(0).GetNumber(), d.DtcSnapshotRecordCollection().At(0).GetDescription(), d.GetDtcNumberFreezeFramesSupported()); },
     L"what the ECU reports about faults|BIT_0|testFailed|0|Failed at the last test|false|FTB_11|17|Circuit short to ground|SNAP_1|1|First occurrence|2"},
    {"dtc.xml", "records, indicators, cycles", [](const VMdx& m) { const VDiagnosticTroubleCodes& d = Dtcs(m); const VDtcExtendedDataRecord& e = d.DtcExtendedDataRecordCollection().At(0);
         // The extended data record has sub-fields like a DID, of which only the count is checked
         // here.
         return Join(e.GetId(), e.GetName(), e.GetShortname(), e.GetNumber(), e.GetDescription(), e.GetByteSize(), e.SubField().Count(), d.DtcWarningIndicatorCollection().At(0).GetId(), d.DtcWarningIndicatorCollection().At(0).GetName(), d.DtcWarningIndicatorCollection().At(0).GetDescription(),
                     d.DtcOperationCycleCollection().At(0).GetId(), d.DtcOperationCycleCollection().At(0).GetBaseMember()); },
     L"EDR_1|Occurrence counter|occ|1|How often the fault came|1|1|WARN_MIL|MIL|Malfunction indicator lamp|OC_IGN|Ignition on to off"},
    {"dtc.xml", "DTC and failure info", [](const VMdx& m) { const VDtc& d = Dtcs(m).Dtc().At(0); const VDtcFailureInfo& f = FailureInfo(m, 0);
         // 10092817 is 0x9A0111, the digits in the DTC's ID. The first DTC has two failure infos,
         // and the rest of the line is about the first.
         return Join(d.GetId(), d.GetNumber(), d.GetDescription(), d.DtcFailureInfo().Count(), f.GetId(), f.GetDepRef(), f.GetAudience(), f.GetDescription(), f.GetDtcFtb().GetFailureRef(), f.GetDtcContinuousMonitoringSupported(),
                     f.GetDtcRoutineMonitoringSupported().GetRoutineRefs(), f.GetDtcRoutineMonitoringSupported().GetBaseMember(), f.DtcRoutineFailCriteria().At(0).GetRoutineRefs(), f.DtcRoutineFailCriteria().At(0).GetBaseMember(), f.GetEcuConnectorPin(),
                     f.GetImplementationStatus().GetOemTestStatus().GetTestStatus(), f.GetImplementationStatus().HasSupplierTestStatus()); },
     L"DTC_9A0111|10092817|Window motor circuit short to ground|2|DFI_1|DEP_VARIANT|SERVICE|Motor output shorted|FTB_11|YES|RID_0203|NO|RID_0203|Result byte is 0x01|X1.3|FAILED|false"},
    {"dtc.xml", "possible cause", [](const VMdx& m) { const VPossibleCause& c = FailureInfo(m, 0).PossibleCauseCollection().At(0);
         // Three texts in one cause, in the order description, test, repair.
         return Join(c.GetDescription(), c.GetTest(), c.GetRepair()); },
     L"Wiring chafed at the hinge|Measure resistance to ground|Replace the harness"},
    {"dtc.xml", "continuous parameters", [](const VMdx& m) { const VDtcContinuousParameters& c = Continuous(m);
         // The criteria combine two references from attributes with a text. The mask stays 0x09 as
         // written.
         return Join(c.GetDtcMonitoringCycle(), c.GetOperationCycle().GetOpCycleRef(), c.GetTestRunCriteria().GetInhibitingDtcRefs(), c.GetTestRunCriteria().GetInhibitMask(), c.GetTestRunCriteria().GetBaseMember(), c.GetTestPeriod(),
                     c.GetAgingCounter().GetEdrRef(), c.AgedCountCollection().Count(), c.AgedCountCollection().At(1).GetBaseMember(), c.GetFdcIncValue(), c.GetFdcDecValue(), c.GetFdcPassFailCriteria(), c.GetEcuFaultAction(), c.GetFaultSymptom(), c.GetSpecialConsiderations()); },
     L"10 ms|OC_IGN|DTC_9A0112|0x09|Supply voltage in range|100 ms|EDR_1|2|80|8|2|FDC reaches 127|Motor switched off|Window does not move|Not during cranking"},
    {"dtc.xml", "snapshot, freeze frame, extended data, warnings", [](const VMdx& m) { const VDtcContinuousParameters& c = Continuous(m); const VSnapshotRecordData& s = c.SnapshotRecordDataCollection().At(0); const VFreezeFrameRecordData& f = c.GetFreezeFrameRecordData();
         // References to several DIDs remain one text, and their order is that of the file.
         return Join(s.GetId(), s.GetSnapshotRef(), s.GetDidsSupportedBySnapshot().GetDidRefs(), s.GetSamplesSnapshotDataPerRecord(), s.GetDescription(), f.GetId(), f.GetDidsSupportedByFreezeFrame().GetDidRefs(), f.GetDescription(),
                     c.GetExtendedDataParameters().GetEdrRefs(), c.WarningIndicatorCollection().At(0).GetWarnRef(), c.WarningIndicatorCollection().At(0).GetBaseMember()); },
     L"SRD_1|SNAP_1|DID_D100 DID_F190|1|At first failure|FFR_1|DID_D100|Legislated frame|EDR_1|WARN_MIL|on after two cycles"},
    {"dtc.xml", "bare failure info", [](const VMdx& m) { const VDtcFailureInfo& f = FailureInfo(m, 1);
         // Only the monitoring flag has a value, and the parts asked for around it are absent. It
         // checks that they can be left out without an error.
         return Join(f.HasId(), f.HasDescription(), f.HasDtcFtb(), f.GetDtcContinuousMonitoringSupported(), f.HasDtcContinuousParameters(), f.HasDtcRoutineFailCriteria(), f.HasPossibleCauseCollection(), f.HasImplementationStatus()); },
     L"false|false|false|NOT_APPLICABLE|false|false|false|false"},

    // Lexical forms: references, CDATA, line ends, white space, hexadecimal numbers, comments and processing instructions in odd places.
    {"markup.xml", "root", [](const VMdx& m) { return Join(m.GetVersion(), m.GetComment(), m.ProcessingInstructionCollection().Count(), Pi(m, 0)); },
     L"  4.0  |the root's comment|1|first=one"},
    {"markup.xml", "wrapper markup", [](const VMdx& m) { const VDidCollection& c = m.GetEcuData().DidCollection(); return Join(c.GetComment(), c.ProcessingInstructionCollection().Count(), Pi(c, 0), Pi(c, 1), m.GetEcuData().RoutineCollection().Count()); },
     L"dids|2|sort=by-number|keep=|0"},
    {"markup.xml", "DID", [](const VMdx& m) { const VDid& d = Did(m, 0);
         // References must be resolved and line ends turned into single line feeds. The short name
         // is one blank: white space alone counts as text in a value and must survive.
         return Join(d.GetComment(), Pi(d, 0), d.GetId(), d.GetAudience(), d.GetNumber(), d.GetName(), d.GetDescription(), d.GetShortname(), d.GetByteSize(), d.GetDidType()); },
     L"the DID's own comment|after-name=|DID_1|a&b <c> \"d\" 'e'|61840|caf\u00e9 \u20ac \U0001F600 AB|line one\nline two\nline three, joined <raw> & end| |16|MEASUREMENT"},
    {"markup.xml", "sub-field", [](const VMdx& m) { const VSubField& f = Did(m, 0).SubField().At(0); const VNumericParameters& n = As<VNumericParameters>(f.GetDataDefinition().GetParameterTypeChoice());
         // Takes the numbers to their limits: 4294967295 is the largest unsigned value of 32 bits
         // and -2147483648 the smallest int. One step further is out of range in the error tests.
         // The units are empty, hence the two bars together.
         return Join(f.GetDepRef(), f.GetMostSigBit(), n.GetResolution().GetNumerator(), n.GetResolution().GetDenominator(), n.GetOffset(), n.GetUnits(), n.GetRangeLow(), n.GetRangeHigh()); },
     L"tab here newline\nkept|4294967295|-16|-2147483648|-0.5||-1500|1500"},
    {"markup.xml", "fixed bytes", [](const VMdx& m) { const VFixedBytes& f = m.GetEcuData().GetSecurityData().FixedBytes().At(0); const VFixedByte& b = f.FixedBytes().At(0);
         // An empty reference text begins the line. The comment and the instruction belong to the
         // byte itself, yet its number must still read as 18.
         return Join(f.GetSecurityRefs(), f.HasEncrypted(), b.GetComment(), Pi(b, 0), b.GetValue(), f.FixedBytes().At(1).GetValue()); },
     L"|false|first|byte=one|18|7"},
};

// Goes through the table and loads a fixture when a row first asks for it.
TEST(ReaderFixtures, PartsMatchTheFixtures)
{
    // Owns the models for the length of the test. The references that the rows take from a model
    // end before the map does.
    std::map<std::string, std::unique_ptr<VMdx>> models;
    for (const VPartCase& c : kParts) {
        // Looking up a new name creates an empty pointer. Binding a reference to it lets the next
        // line fill the entry in place.
        std::unique_ptr<VMdx>& pModel = models[c.pFixture];
        if (!pModel) pModel = ReadFixture(c.pFixture);
        // Stops the whole test, because the row would otherwise dereference a null model and later
        // rows of the same fixture would fail for the same reason.
        ASSERT_TRUE(pModel) << c.pFixture;
        // EXPECT lets the other rows run on, and fixture and part name lead from a failure to its
        // row.
        EXPECT_EQ(c.expected, c.get(*pModel)) << c.pFixture << ": " << c.pPart;
    }
}

// Holds the writer to the exact form of the files: any change in indentation, order of attributes
// or escaping shows here, even one that leaves the model the same.
TEST(ReaderFixtures, WriterReproducesTheCanonicalFixtures)
{
    for (const char* pName : kCanonicalFixtures) {
        // The model is all that passes from file to writer, so whatever the output shows must have
        // been kept in it.
        std::unique_ptr<VMdx> pModel = ReadFixture(pName);
        ASSERT_TRUE(pModel) << pName;
        // Writes with default options. Changing those defaults means that the canonical fixtures
        // have to change with them.
        EXPECT_EQ(NTest::ReadFile(NReaderTest::FixturePath(pName)), VMdx40XmlWriter().WriteString(*pModel)) << pName;
    }
}

// Compares models where the test above compares text, so markup.xml can take part. It reads,
// writes, reads again and writes again.
TEST(ReaderFixtures, RoundTripKeepsTheModel)
{
    for (const char* pName : kAllFixtures) {
        std::unique_ptr<VMdx> pFirst = ReadFixture(pName);
        ASSERT_TRUE(pFirst) << pName;
        // The model must not depend on the layout: the white space of the indented form may not
        // turn into content, nor may its absence lose any.
        for (bool indent : {true, false}) {
            VMdx40XmlWriterOptions options;
            options.indent = indent;
            const std::string text = VMdx40XmlWriter(options).WriteString(*pFirst);
            VMdxReaderOptions strict;
            // Strict, so that a mandatory member the writer leaves out is an error here and not an
            // empty value.
            strict.strict = true;
            VMdxReadResult second = VMdxReader(strict).ReadBuffer(text.data(), text.size(), pName);
            // The message takes the first error, which relies on a missing model coming with at
            // least one. It is built only when the check fails, so an empty list does no harm on
            // success.
            ASSERT_TRUE(second.pModel) << pName << "\n" << NReaderTest::ErrorLines(second.errors).front();
            // The first model has read the fixture and the second the writer's text; equal dumps
            // mean that nothing was lost on the way.
            EXPECT_EQ(NReaderTest::Dump(*pFirst), NReaderTest::Dump(*second.pModel)) << pName << (indent ? " indented" : " compact");
            // Writing the second model must repeat the text exactly. This also catches a
            // difference that the dump might not show.
            EXPECT_EQ(text, VMdx40XmlWriter(options).WriteString(*second.pModel)) << pName;
        }
    }
}

// A new class or member in the tables fails this test until a fixture shows it.
TEST(ReaderFixtures, EveryClassAndMemberIsRead)
{
    // Filled over all fixtures before anything is checked, since one fixture need only show part
    // of the classes.
    std::set<VMdxTagEnum> classesSeen;
    // Keyed by class and member together, because classes share member names: a name shown in one
    // class must not count for another. The std::string makes the set compare characters and not
    // pointers.
    std::set<std::pair<VMdxTagEnum, std::string>> membersSeen;
    for (const char* pName : kAllFixtures) {
        std::unique_ptr<VMdx> pModel = ReadFixture(pName);
        ASSERT_TRUE(pModel) << pName;
        // The walk hands over an object with its class description, so the members can be read
        // through the tables without knowing the C++ class.
        NReaderTest::Walk(*pModel, [&](const VMdxElement& element, const VMdxClassInfo& info) {
            classesSeen.insert(info.tag);
            for (const VMdxMemberInfo& member : info.members) {
                // Comes before any getter below, so an absent part is never dereferenced.
                if (!member.IsPresent(element)) continue;
                // For an optional member being present is proof that it was read. A mandatory one
                // may hold just its default, so it has to show a value.
                bool shown = member.optional;
                switch (member.kind) {
                // Looks at the first character only: an empty text begins with the terminating
                // zero and does not count.
                case VMdxMemberKind::Text: shown = shown || *member.pGetText(element); break;
                case VMdxMemberKind::UInt:
                // Shared with UInt. A 0 does not count for a mandatory member, so some fixture
                // must give an enumeration a value other than its first.
                case VMdxMemberKind::Enum: shown = shown || member.pGetUInt(element) != 0; break;
                case VMdxMemberKind::Int: shown = shown || member.pGetInt(element) != 0; break;
                // Only asks whether a value was set at all, so an exact comparison with 0.0 is
                // right here.
                case VMdxMemberKind::Double: shown = shown || member.pGetDouble(element) != 0.0; break;
                case VMdxMemberKind::Collection: {
                    const VMdxElement& collection = *member.pGetPart(element);
                    // Assigned and not joined with the start value: even an optional collection
                    // must have an entry, since an empty wrapper shows nothing of its content. The
                    // count function comes from the collection's own class.
                    shown = member.pPart->pCount(collection) > 0;
                    break;
                }
                // The same rule as for collections: a list that is present but empty does not
                // count.
                case VMdxMemberKind::Strings: shown = member.pGetStrings(element)->GetCount() > 0; break;
                // Other kinds keep the start value, so an optional part counts once it is present.
                // Its own members are judged when the walk reaches it.
                default: break;
                }
                // One sighting in one object is enough; the set ignores repeats.
                if (shown) membersSeen.insert({info.tag, member.pStem});
            }
        });
    }
    // Turns the question around: it starts from the schema and not from the models, and so finds
    // what was never met.
    for (const VMdxClassInfo& info : VMdxSchema::Instance().Classes()) {
        EXPECT_TRUE(classesSeen.count(info.tag)) << info.pClassName << " is in no fixture under tests/data/reader";
        // Without this a class missing everywhere would add a failure for each of its members to
        // the one above.
        if (!classesSeen.count(info.tag)) continue;
        for (const VMdxMemberInfo& member : info.members)
            EXPECT_TRUE(membersSeen.count({info.tag, member.pStem})) << info.pClassName << "::" << member.pStem << " has no value in any fixture under tests/data/reader";
    }
}

// The numbers are tied to the layout of administration.xml. A line added to or removed from the
// file moves those after it, and they have to be corrected here.
TEST(ReaderFixtures, ObjectsKnowTheirLine)
{
    std::unique_ptr<VMdx> pModel = ReadFixture("administration.xml");
    ASSERT_TRUE(pModel);
    EXPECT_EQ(3u, pModel->GetSourceLine());
    EXPECT_EQ(6u, pModel->GetAdministration().GetSourceLine());
    // The collection has the line of its own wrapper element, 17, and not that of its first
    // document.
    EXPECT_EQ(17u, pModel->GetAdministration().DocumentCollection().GetSourceLine());
    // Items of one collection have lines of their own; the second document begins 10 lines after
    // the wrapper.
    EXPECT_EQ(27u, pModel->GetAdministration().DocumentCollection().At(1).GetSourceLine());
    // An object far down the file, to show that the count stays right over comments and long texts
    // before it.
    EXPECT_EQ(116u, pModel->DependencyCollection().At(1).GetSourceLine());
}

} // namespace
