// The protocol section: physical and link layers, network layer, application
// layer, services and their service-specific parameters, as their writers
// write them.
#include "report/VDowngradeWalk.h"

#include <cstdio>

namespace NRoMDX30Writer {
namespace NReport {

namespace {

// A number as the writers show it: "0x%02X".
std::string Hex2(unsigned int value)
{
    // Sixteen characters are enough for "0x", the eight digits of a 32-bit value and the
    // terminator. The format pads to two digits but doesn't cut longer values: 5 gives 0x05 and
    // 0x1FF stays 0x1FF.
    char text[16];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

// --- physical and link layers, network layer

void WalkPin(VDowngradeWalk& walk, const NMDX40::VPin& pin) { VElement element(walk, pin, nullptr, kMember); }

void WalkConnector(VDowngradeWalk& walk, const NMDX40::VConnector& connector)
{
    // The element must be a named local here and in the functions below: it lives to the end of
    // the scope, so the pins are walked while it still exists. An unnamed temporary would be gone
    // before the first child.
    VElement element(walk, connector);
    WalkUnwrapped(walk, connector.Pin(), [&](const NMDX40::VPin& pin) { WalkPin(walk, pin); });
}

void WalkPhysicalAndLinkLayer(VDowngradeWalk& walk, const NMDX40::VPhysicalAndLinkLayer& layer)
{
    VElement element(walk, layer, layer.GetId(), kMember);
    if (layer.HasDepRef()) walk.References(L"DEP_REF", layer.GetDepRef());
    // The attribute name comes first, so the value is walked as an attribute of the current
    // element. WalkFlag passes a null name for a value that is the element's content.
    walk.EnumerationValue(L"CIRCUITRY", layer.GetCircuitry(), 3, "Circuitry");
    if (layer.HasConnector()) WalkConnector(walk, layer.GetConnector());
}

void WalkMaxMsgSize(VDowngradeWalk& walk, const NMDX40::VMaxMsgSize& size)
{
    // The ID is optional here, so it goes through IdIf together with its presence flag. Elements
    // such as the physical and link layer pass GetId directly.
    VElement element(walk, size, IdIf(size.HasId(), size.GetId()), kMember);
    walk.CommentAndInstructionsLeftOut(size);
    walk.References(L"SESSION_REFS", size.GetSessionRefs());
}

void WalkNetworkLayer(VDowngradeWalk& walk, const NMDX40::VNetworkLayer& layer)
{
    VElement element(walk, layer);
    // The gateway flag is looked at only when it is present, while the message sizes below go to
    // WalkUnwrapped without a presence check.
    if (layer.HasGateway()) walk.EnumerationValue(L"GATEWAY", layer.GetGateway(), 3, "ConstraintYesNo");
    WalkUnwrapped(walk, layer.MaxMsgSize(), [&](const NMDX40::VMaxMsgSize& size) { WalkMaxMsgSize(walk, size); });
}

// --- application layer

// P2max, P2*max and S3 values: text elements with their session references.
template <class Timing>
void WalkTimingValue(VDowngradeWalk& walk, const Timing& value)
{
    // One template serves the three timing types because they need the same steps. A type used
    // with it must offer GetSessionRefs without a presence check, which is why WalkP4Max, with its
    // optional references and optional ID, has its own function.
    VElement element(walk, value, nullptr, kMember);
    walk.CommentAndInstructionsLeftOut(value);
    walk.References(L"SESSION_REFS", value.GetSessionRefs());
}

void WalkTimingParameters(VDowngradeWalk& walk, const NMDX40::VApplicationLayerTimingParameters& timing)
{
    // Each of the three collections gets its own lambda, since its entry type differs. All of them
    // end in the same template.
    VElement element(walk, timing);
    WalkUnwrapped(walk, timing.P2Max(), [&](const NMDX40::VP2Max& value) { WalkTimingValue(walk, value); });
    WalkUnwrapped(walk, timing.P2StarMax(), [&](const NMDX40::VP2StarMax& value) { WalkTimingValue(walk, value); });
    WalkUnwrapped(walk, timing.S3ServerTimeout(),
                  [&](const NMDX40::VS3ServerTimeout& value) { WalkTimingValue(walk, value); });
}

// The request-seed and send-key sub-functions carry their seed reference only.
template <class SubFunction>
void WalkSeedSubFunction(VDowngradeWalk& walk, const SubFunction& subFunction)
{
    VElement element(walk, subFunction);
    walk.CommentAndInstructionsLeftOut(subFunction);
    walk.References(L"SEED_REF", subFunction.GetSeedRef());
}

void WalkSecurityLevel(VDowngradeWalk& walk, const NMDX40::VSecurityLevel& level)
{
    VElement element(walk, level, level.GetId(), kMember);
    if (level.HasDepRef()) walk.References(L"DEP_REF", level.GetDepRef());
    // The two sub-functions are checked independently, so a level with only one of them still has
    // that one walked.
    if (level.HasRequestSeedSf()) WalkSeedSubFunction(walk, level.GetRequestSeedSf());
    if (level.HasSendKeySf()) WalkSeedSubFunction(walk, level.GetSendKeySf());
}

// --- services

// The addressing and suppress-positive-response flags: enumeration text
// elements; an invalid value leaves the element without content.
template <class Flag>
void WalkFlag(VDowngradeWalk& walk, const Flag& flag)
{
    VElement element(walk, flag);
    walk.CommentAndInstructionsLeftOut(flag);
    if (flag.HasSessionRefs()) walk.References(L"SESSION_REFS", flag.GetSessionRefs());
    // The last argument describes what becomes of an invalid value in this case: there is no
    // attribute to leave out, so the element itself ends up empty.
    walk.EnumerationValue(nullptr, flag.GetBaseMember(), 3, "ConstraintYesNo",
                          "the element is written empty");
}

// Handles one sub-function entry: first its references, then the check on name and number. That
// check is made of two conditions that exclude each other, so an entry causes at most one such
// finding, and none when both values are present or both are missing.
void WalkSubfunctionParameter(VDowngradeWalk& walk, const NMDX40::VSubfunctionParameter& parameter)
{
    VElement element(walk, parameter, parameter.GetId(), kMember);
    walk.CommentAndInstructionsLeftOut(parameter);
    if (parameter.HasParamRef()) walk.References(L"PARAM_REF", parameter.GetParamRef());
    if (parameter.HasSessionRefs()) walk.References(L"SESSION_REFS", parameter.GetSessionRefs());
    if (parameter.HasSecurityRefs()) walk.References(L"SECURITY_REFS", parameter.GetSecurityRefs());
    // Name and number are written only as a pair.
    if (parameter.HasName() && !parameter.HasNumber())
        walk.Report(FindingKind::SubfunctionNameOrNumberDropped,
                    "NAME " + Quoted(parameter.GetName()) + " is not written without a NUMBER");
    // The mirror case of the one above. A number 5 without a name is reported as "NUMBER 0x05 is
    // not written without a NAME".
    if (parameter.HasNumber() && !parameter.HasName())
        walk.Report(FindingKind::SubfunctionNameOrNumberDropped,
                    "NUMBER " + Hex2(parameter.GetNumber()) + " is not written without a NAME");
}

void WalkSubfunctionsSupported(VDowngradeWalk& walk, const NMDX40::VSubfunctionsSupported& subfunctions)
{
    VElement element(walk, subfunctions);
    if (subfunctions.HasSprSupported()) WalkFlag(walk, subfunctions.GetSprSupported());
    WalkUnwrapped(walk, subfunctions.SubfunctionParameter(),
                  [&](const NMDX40::VSubfunctionParameter& parameter) { WalkSubfunctionParameter(walk, parameter); });
}

void WalkP4Max(VDowngradeWalk& walk, const NMDX40::VP4Max& value)
{
    VElement element(walk, value, IdIf(value.HasId(), value.GetId()), kMember);
    walk.CommentAndInstructionsLeftOut(value);
    if (value.HasSessionRefs()) walk.References(L"SESSION_REFS", value.GetSessionRefs());
}

void WalkNrc(VDowngradeWalk& walk, const NMDX40::VNrc& nrc)
{
    // Besides its optional ID, the entry has only a reference to walk, and that reference is taken
    // without a presence check.
    VElement element(walk, nrc, IdIf(nrc.HasId(), nrc.GetId()), kMember);
    walk.CommentAndInstructionsLeftOut(nrc);
    walk.References(L"NRC_REF", nrc.GetNrcRef());
}

// --- service-specific parameters

void WalkMemorySizeParameters(VDowngradeWalk& walk, const NMDX40::VMemorySizeParameterCollection& sizes)
{
    // A size has no children to walk, so its element is created and ends at once. The same holds
    // for the transmission modes, control parameters and data format identifiers below.
    WalkUnwrapped(walk, sizes, [&](const NMDX40::VMemorySizeParameter& size) {
        VElement element(walk, size, nullptr, kMember);
    });
}

// First of an overload set that VServiceParametersWalk::Kind selects from by the type of the
// entry. A new overload has to stand above that class: the template finds these functions by
// ordinary lookup at its own position, and argument-dependent lookup doesn't reach into the
// unnamed namespace.
void WalkParametersBody(VDowngradeWalk& walk, const NMDX40::VService14SpecificParameters& parameters)
{
    // The entries become one joined text.
    walk.CollectionCommentAndInstructionsLeftOut(parameters.GroupOfDtcSupported());
}

// Nothing beyond the common part handled by Kind is walked for this type. The empty overload is
// still needed, because Kind calls WalkParametersBody for every entry it walks.
void WalkParametersBody(VDowngradeWalk&, const NMDX40::VService22SpecificParameters&) {}

void WalkParametersBody(VDowngradeWalk& walk, const NMDX40::VService23SpecificParameters& parameters)
{
    WalkMemorySizeParameters(walk, parameters.MemorySizeParameter());
}

void WalkParametersBody(VDowngradeWalk& walk, const NMDX40::VService2aSpecificParameters& parameters)
{
    WalkUnwrapped(walk, parameters.TransmissionModeSupported(), [&](const NMDX40::VTransmissionModeSupported& mode) {
        VElement element(walk, mode, nullptr, kMember);
    });
}

void WalkParametersBody(VDowngradeWalk& walk, const NMDX40::VService2cSpecificParameters& parameters)
{
    // The memory sizes are optional for this type, so their presence is checked first. The
    // overloads for services 23 and 3d pass theirs on directly.
    if (parameters.HasMemorySizeParameter()) WalkMemorySizeParameters(walk, parameters.MemorySizeParameter());
}

void WalkParametersBody(VDowngradeWalk& walk, const NMDX40::VService2fSpecificParameters& parameters)
{
    WalkUnwrapped(walk, parameters.IoControlParameter(), [&](const NMDX40::VIoControlParameter& parameter) {
        VElement element(walk, parameter, parameter.GetId(), kMember);
    });
}

// Shared by the overloads for services 34 and 35, whose parameters are different types with the
// same identifier collection. It has a name of its own, so that it can't compete with the
// WalkParametersBody overloads.
template <class TransferParameters>
void WalkTransferParametersBody(VDowngradeWalk& walk, const TransferParameters& parameters)
{
    WalkWrapped(walk, L"DATA_FORMAT_IDENTIFIERS_SUPPORTED", parameters.DataFormatIdentifierCollection(),
                [&](const NMDX40::VDataFormatIdentifier& identifier) {
                    VElement element(walk, identifier, nullptr, kMember);
                });
}

void WalkParametersBody(VDowngradeWalk& walk, const NMDX40::VService34SpecificParameters& parameters)
{
    WalkTransferParametersBody(walk, parameters);
}

void WalkParametersBody(VDowngradeWalk& walk, const NMDX40::VService35SpecificParameters& parameters)
{
    WalkTransferParametersBody(walk, parameters);
}

void WalkParametersBody(VDowngradeWalk& walk, const NMDX40::VService3dSpecificParameters& parameters)
{
    WalkMemorySizeParameters(walk, parameters.MemorySizeParameter());
}

// One kind of service-specific parameters. The first non-empty kind is
// written; every later non-empty kind is reported as lost. The collections
// have no wrapper, so their own comments are lost in any case.
class VServiceParametersWalk {
public:
    // Keeps a reference to the walk, which must outlive this object. One instance covers one
    // service, because the kind it remembers is never reset.
    VServiceParametersWalk(VDowngradeWalk& walk) : mWalk(walk) {}

    // Takes one collection per call, and the earlier calls decide what happens to the later ones.
    // A template is needed because each kind has its own collection type.
    template <class Collection>
    void Kind(const Collection& collection)
    {
        // Stands before both returns, so the collection's own comment is dealt with for empty,
        // written and dropped kinds alike.
        mWalk.CollectionCommentAndInstructionsLeftOut(collection);
        // An empty kind must not take the single place, and the lines below dereference Begin,
        // which needs at least one entry.
        if (collection.IsEmpty()) return;
        if (!mpWrittenKind) {
            // Only the pointer is kept, not a copy of the text, so the tag must stay valid until
            // the last Kind call on this object.
            mpWrittenKind = TagOf(*collection.Begin());
            for (auto it = collection.Begin(); it != collection.End(); ++it) {
                VElement element(mWalk, *it, IdIf((*it).HasId(), (*it).GetId()), kMember);
                if ((*it).HasSessionRefs()) mWalk.References(L"SESSION_REFS", (*it).GetSessionRefs());
                WalkParametersBody(mWalk, *it);
            }
            return;
        }
        // A dropped kind yields one finding with its count, and its entries are not walked, so
        // losses inside them are not reported separately. One entry reads "is not written", two
        // read "are not written".
        mWalk.Report(FindingKind::ServiceParametersDropped,
                     std::to_string(collection.Count()) + " " + Utf8(TagOf(*collection.Begin())) +
                         (collection.Count() == 1 ? " is" : " are") +
                         " not written: a service carries one kind of specific parameters, here " +
                         Utf8(mpWrittenKind));
    }

private:
    VDowngradeWalk& mWalk;
    // Null until the first non-empty kind has been met, afterwards the tag of that kind.
    const wchar_t* mpWrittenKind = nullptr;
};

void WalkServiceSpecificParameters(VDowngradeWalk& walk, const NMDX40::VService& service)
{
    // The order of the calls below decides which kind wins, so it must not be changed casually.
    // With one entry for service 22 and two for service 34, the first is walked and the other two
    // are reported as dropped. With only service 34 filled, its entries are walked.
    VServiceParametersWalk kinds(walk);
    kinds.Kind(service.Service14SpecificParametersCollection());
    kinds.Kind(service.Service22SpecificParametersCollection());
    kinds.Kind(service.Service23SpecificParametersCollection());
    kinds.Kind(service.Service2aSpecificParametersCollection());
    kinds.Kind(service.Service2cSpecificParametersCollection());
    kinds.Kind(service.Service2fSpecificParametersCollection());
    kinds.Kind(service.Service34SpecificParametersCollection());
    kinds.Kind(service.Service35SpecificParametersCollection());
    kinds.Kind(service.Service3dSpecificParametersCollection());
}

void WalkService(VDowngradeWalk& walk, const NMDX40::VService& service)
{
    // The qualified call names the GetId of the VReferenceable base explicitly, whatever GetId the
    // service class or another base may declare.
    VElement element(walk, service, service.NMDX40::VReferenceable::GetId(), kMember);
    walk.References(L"SESSION_REFS", service.GetSessionRefs());
    if (service.HasSecurityRefs()) walk.References(L"SECURITY_REFS", service.GetSecurityRefs());
    if (service.HasDepRef()) walk.References(L"DEP_REF", service.GetDepRef());
    if (service.HasPhysicalAddressingSupported()) WalkFlag(walk, service.GetPhysicalAddressingSupported());
    if (service.HasFunctionalAddressingSupported()) WalkFlag(walk, service.GetFunctionalAddressingSupported());
    if (service.HasSubfunctionsSupported()) WalkSubfunctionsSupported(walk, service.GetSubfunctionsSupported());
    if (service.HasP4Max())
        WalkUnwrapped(walk, service.P4Max(), [&](const NMDX40::VP4Max& value) { WalkP4Max(walk, value); });
    WalkServiceSpecificParameters(walk, service);
    // Unlike the collections of the application layer, this one has a presence check, so without
    // it not even the wrapper is walked.
    if (service.HasNrcCollection())
        WalkWrapped(walk, L"NEGATIVE_RESPONSE_CODES", service.NrcCollection(),
                    [&](const NMDX40::VNrc& nrc) { WalkNrc(walk, nrc); });
    if (service.HasImplementationStatus()) WalkImplementationStatus(walk, service.GetImplementationStatus());
}

void WalkApplicationLayer(VDowngradeWalk& walk, const NMDX40::VApplicationLayer& layer)
{
    VElement element(walk, layer);
    if (layer.HasApplicationLayerTimingParameters())
        WalkTimingParameters(walk, layer.GetApplicationLayerTimingParameters());
    // The codes and sessions need only their element with its ID, so the lambdas create it
    // directly. Security levels and services have content and go to their own functions.
    WalkWrapped(walk, L"NEGATIVE_RESPONSE_CODES_SUPPORTED", layer.NegativeResponseCodeCollection(),
                [&](const NMDX40::VNegativeResponseCode& code) { VElement codeElement(walk, code, code.GetId(), kMember); });
    WalkWrapped(walk, L"SESSIONS_SUPPORTED", layer.SessionCollection(),
                [&](const NMDX40::VSession& session) { VElement sessionElement(walk, session, session.GetId(), kMember); });
    WalkWrapped(walk, L"SECURITY_LEVELS_SUPPORTED", layer.SecurityLevelCollection(),
                [&](const NMDX40::VSecurityLevel& level) { WalkSecurityLevel(walk, level); });
    WalkWrapped(walk, L"SERVICES_SUPPORTED", layer.ServiceCollection(),
                [&](const NMDX40::VService& service) { WalkService(walk, service); });
}

} // namespace

// The only function here visible outside this source file, and the entry to all the others. The
// physical and link layers are a collection directly below the protocol, while the network and
// application layers are single, optional objects.
void WalkProtocol(VDowngradeWalk& walk, const NMDX40::VProtocol& protocol)
{
    VElement element(walk, protocol);
    WalkUnwrapped(walk, protocol.PhysicalAndLinkLayer(),
                  [&](const NMDX40::VPhysicalAndLinkLayer& layer) { WalkPhysicalAndLinkLayer(walk, layer); });
    if (protocol.HasNetworkLayer()) WalkNetworkLayer(walk, protocol.GetNetworkLayer());
    if (protocol.HasApplicationLayer()) WalkApplicationLayer(walk, protocol.GetApplicationLayer());
}

} // namespace NReport
} // namespace NRoMDX30Writer
