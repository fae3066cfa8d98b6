/*
 * Writes a service: its references as attributes, then a fixed sequence of children, most of them
 * optional and delegated to their own writers. Between the P4 values and the response codes,
 * WriteBody calls WriteServiceSpecificParameters, which offers the nine parameter collections in
 * turn to a local chooser. The chooser writes the first that has entries and reports the others
 * that have some.
 */
#include "writers/protocol/VServiceWriter.h"

#include "writers/administration/VImplementationStatusWriter.h"
#include "writers/protocol/VFunctionalAddressingSupportedWriter.h"
#include "writers/protocol/VNrcWriter.h"
#include "writers/protocol/VP4MaxWriter.h"
#include "writers/protocol/VPhysicalAddressingSupportedWriter.h"
#include "writers/protocol/VService14SpecificParametersWriter.h"
#include "writers/protocol/VService22SpecificParametersWriter.h"
#include "writers/protocol/VService23SpecificParametersWriter.h"
#include "writers/protocol/VService2aSpecificParametersWriter.h"
#include "writers/protocol/VService2cSpecificParametersWriter.h"
#include "writers/protocol/VService2fSpecificParametersWriter.h"
#include "writers/protocol/VService34SpecificParametersWriter.h"
#include "writers/protocol/VService35SpecificParametersWriter.h"
#include "writers/protocol/VService3dSpecificParametersWriter.h"
#include "writers/protocol/VSubfunctionsSupportedWriter.h"

namespace NRoMDX30Writer {

namespace {

// A service carries one kind of specific parameters: the first non-empty
// collection offered is written, without a wrapper; the later ones are not
// looked at, but for the report.
class VOneKindOfParameters {
public:
    // The caller names the writer type, while the collection type is deduced from the argument.
    template <class Writer, class Collection>
    void Offer(const Collection& collection)
    {
        // Until a kind has been chosen, the collection is passed to WriteMembers even when it is
        // empty; an empty one leaves the choice open for the next offer.
        if (!mpWrittenKind) {
            const Writer writer;
            WriteMembers(collection, [&writer](const auto& parameters) { writer.Write(parameters); });
            // The emptiness check must come before Begin is dereferenced. The stored tag both
            // marks the choice as made and names the winner in later reports.
            if (!collection.IsEmpty()) mpWrittenKind = TagOf(*collection.Begin());
            return;
        }
        // A local copy lets the callback capture the pointer by value, without capturing this.
        const wchar_t* pWrittenKind = mpWrittenKind;
        LeaveOutCollection(collection, collection.IsEmpty(), FindingKind::ServiceParametersDropped,
                           [&collection, pWrittenKind] {
                               // The message takes its tag from the first entry, so it may be
                               // built only for a collection that has one. Two entries give "2 ...
                               // are not written", a single one "1 ... is not written".
                               return std::to_string(collection.Count()) + " " + Utf8Text(TagOf(*collection.Begin())) +
                                      (collection.Count() == 1 ? " is" : " are") +
                                      " not written: a service carries one kind of specific parameters, here " +
                                      Utf8Text(pWrittenKind);
                           });
    }

private:
    // Null means that no kind has been written yet. The pointer is borrowed: the text behind it
    // must stay valid until the last offer.
    const wchar_t* mpWrittenKind = nullptr;
};

} // namespace

void VServiceWriter::Write(const NMDX40::VService& service) const
{
    WriteCommonElement(
        service,
        [&service] {
            WriteAttribute(L"ID", service.GetId());
            WriteAttribute(L"SESSION_REFS", service.GetSessionRefs());
            if (service.HasSecurityRefs()) WriteAttribute(L"SECURITY_REFS", service.GetSecurityRefs());
            // Unlike elsewhere, "DEP_REF" follows the service's own reference lists.
            if (service.HasDepRef()) WriteAttribute(L"DEP_REF", service.GetDepRef());
        },
        [this, &service] { WriteBody(service); });
}

void VServiceWriter::WriteBody(const NMDX40::VService& service) const
{
    WriteTextChild(L"NAME", service.GetName());
    WriteHex2Child(L"NUMBER", service.GetNumber());
    if (service.HasDescription()) WriteTextChild(L"DESCRIPTION", service.GetDescription());
    if (service.HasEntryConditions()) WriteTextChild(L"ENTRY_CONDITIONS", service.GetEntryConditions());
    if (service.HasExitConditions()) WriteTextChild(L"EXIT_CONDITIONS", service.GetExitConditions());
    if (service.HasPhysicalAddressingSupported())
        VPhysicalAddressingSupportedWriter().Write(service.GetPhysicalAddressingSupported());
    if (service.HasFunctionalAddressingSupported())
        VFunctionalAddressingSupportedWriter().Write(service.GetFunctionalAddressingSupported());
    if (service.HasSubfunctionsSupported()) VSubfunctionsSupportedWriter().Write(service.GetSubfunctionsSupported());
    // The P4 values stand directly under the service, while the response codes below get a
    // wrapper.
    if (service.HasP4Max()) {
        const VP4MaxWriter p4Writer;
        WriteEach(service.P4Max(), p4Writer);
    }
    // The call has to stay at this point, since it writes its elements straight into the sequence
    // of children.
    WriteServiceSpecificParameters(service);
    // The presence flag decides about the wrapper, not the number of entries.
    if (service.HasNrcCollection()) {
        const VNrcWriter nrcWriter;
        WriteWrapper(L"NEGATIVE_RESPONSE_CODES", service.NrcCollection(),
                     [&nrcWriter](const NMDX40::VNrc& nrc) { nrcWriter.Write(nrc); });
    }
    if (service.HasImplementationStatus()) VImplementationStatusWriter().Write(service.GetImplementationStatus());
}

void VServiceWriter::WriteServiceSpecificParameters(const NMDX40::VService& service) const
{
    // A new chooser for each call keeps one service's choice from affecting the next.
    VOneKindOfParameters kinds;
    // The order of the offers is the order of precedence. With one entry for service 22 and two
    // for service 34, the offer for 14 is empty, 22 is written, and 34 is left out with a message
    // that counts 2. Moving a line can therefore change which parameters reach the output.
    kinds.Offer<VService14SpecificParametersWriter>(service.Service14SpecificParametersCollection());
    kinds.Offer<VService22SpecificParametersWriter>(service.Service22SpecificParametersCollection());
    kinds.Offer<VService23SpecificParametersWriter>(service.Service23SpecificParametersCollection());
    kinds.Offer<VService2aSpecificParametersWriter>(service.Service2aSpecificParametersCollection());
    kinds.Offer<VService2cSpecificParametersWriter>(service.Service2cSpecificParametersCollection());
    kinds.Offer<VService2fSpecificParametersWriter>(service.Service2fSpecificParametersCollection());
    kinds.Offer<VService34SpecificParametersWriter>(service.Service34SpecificParametersCollection());
    kinds.Offer<VService35SpecificParametersWriter>(service.Service35SpecificParametersCollection());
    kinds.Offer<VService3dSpecificParametersWriter>(service.Service3dSpecificParametersCollection());
}

} // namespace NRoMDX30Writer
