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

// Writes every member of a non-empty collection and says whether it did.
template <class Writer, class Collection>
bool WriteIfNotEmpty(const Collection& collection)
{
    if (collection.IsEmpty()) return false;
    const Writer writer;
    for (auto it = collection.Begin(); it != collection.End(); ++it) writer.Write(*it);
    return true;
}

} // namespace

void VServiceWriter::Write(const NMDX40::VService& element) const
{
    WriteCommonElement(
        element,
        [&] {
            WriteAttribute(L"ID", element.NMDX40::VReferenceable::GetId());
            WriteAttribute(L"SESSION_REFS", element.GetSessionRefs());
            if (element.HasSecurityRefs()) WriteAttribute(L"SECURITY_REFS", element.GetSecurityRefs());
            // Unlike elsewhere, "DEP_REF" follows the service's own reference lists.
            if (element.HasDepRef()) WriteAttribute(L"DEP_REF", element.GetDepRef());
        },
        [&] { WriteBody(element); });
}

void VServiceWriter::WriteBody(const NMDX40::VService& element) const
{
    WriteTextChild(L"NAME", element.GetName());
    WriteHex2Child(L"NUMBER", element.GetNumber());
    if (element.HasDescription()) WriteTextChild(L"DESCRIPTION", element.GetDescription());
    if (element.HasEntryConditions()) WriteTextChild(L"ENTRY_CONDITIONS", element.GetEntryConditions());
    if (element.HasExitConditions()) WriteTextChild(L"EXIT_CONDITIONS", element.GetExitConditions());
    if (element.HasPhysicalAddressingSupported())
        VPhysicalAddressingSupportedWriter().Write(element.GetPhysicalAddressingSupported());
    if (element.HasFunctionalAddressingSupported())
        VFunctionalAddressingSupportedWriter().Write(element.GetFunctionalAddressingSupported());
    if (element.HasSubfunctionsSupported()) VSubfunctionsSupportedWriter().Write(element.GetSubfunctionsSupported());
    if (element.HasP4Max()) {
        const VP4MaxWriter p4Writer;
        for (auto it = element.P4Max().Begin(); it != element.P4Max().End(); ++it) p4Writer.Write(*it);
    }
    WriteServiceSpecificParameters(element);
    if (element.HasNrcCollection()) {
        const VNrcWriter nrcWriter;
        WriteWrapper(L"NEGATIVE_RESPONSE_CODES", element.NrcCollection(),
                     [&](const NMDX40::VNrc& nrc) { nrcWriter.Write(nrc); });
    }
    if (element.HasImplementationStatus()) VImplementationStatusWriter().Write(element.GetImplementationStatus());
}

void VServiceWriter::WriteServiceSpecificParameters(const NMDX40::VService& element) const
{
    // One kind only: the first non-empty collection wins, the rest are not looked at.
    WriteIfNotEmpty<VService14SpecificParametersWriter>(element.Service14SpecificParametersCollection()) ||
        WriteIfNotEmpty<VService22SpecificParametersWriter>(element.Service22SpecificParametersCollection()) ||
        WriteIfNotEmpty<VService23SpecificParametersWriter>(element.Service23SpecificParametersCollection()) ||
        WriteIfNotEmpty<VService2aSpecificParametersWriter>(element.Service2aSpecificParametersCollection()) ||
        WriteIfNotEmpty<VService2cSpecificParametersWriter>(element.Service2cSpecificParametersCollection()) ||
        WriteIfNotEmpty<VService2fSpecificParametersWriter>(element.Service2fSpecificParametersCollection()) ||
        WriteIfNotEmpty<VService34SpecificParametersWriter>(element.Service34SpecificParametersCollection()) ||
        WriteIfNotEmpty<VService35SpecificParametersWriter>(element.Service35SpecificParametersCollection()) ||
        WriteIfNotEmpty<VService3dSpecificParametersWriter>(element.Service3dSpecificParametersCollection());
}

} // namespace NRoMDX30Writer
