/*
 * Writes one DID, from its attributes through its naming, number and type to its nested parts.
 * Access parameters, sub-fields and implementation status are each delegated to their own writer,
 * in that order.
 */
#include "writers/ecudata/VDidWriter.h"

#include "writers/administration/VImplementationStatusWriter.h"
#include "writers/ecudata/VDidAccessParametersWriter.h"
#include "writers/ecudata/VSubFieldWriter.h"

namespace NRoMDX30Writer {

void VDidWriter::Write(const NMDX40::VDid& did) const
{
    WriteCommonElement(
        did,
        [&did] {
            // A DID's ID is written without a Has check; only the two attributes after it are
            // optional.
            WriteAttribute(L"ID", did.GetId());
            if (did.HasDepRef()) WriteAttribute(L"DEP_REF", did.GetDepRef());
            if (did.HasAudience()) WriteAttribute(L"AUDIENCE", did.GetAudience());
        },
        [this, &did] { WriteBody(did); });
}

void VDidWriter::WriteBody(const NMDX40::VDid& did) const
{
    WriteTextChild(L"NAME", did.GetName());
    if (did.HasShortname()) WriteTextChild(L"SHORTNAME", did.GetShortname());
    // The number is written in hexadecimal while BYTE_SIZE below is a decimal integer, so the two
    // helpers are not interchangeable.
    WriteHex4Child(L"NUMBER", did.GetNumber());
    if (did.HasDescription()) WriteTextChild(L"DESCRIPTION", did.GetDescription());
    if (did.HasByteSize()) WriteUIntChild(L"BYTE_SIZE", did.GetByteSize());
    WriteEnumChild(L"DID_TYPE", did.GetDidType(), "DidType");
    if (did.HasAccessParameters()) VDidAccessParametersWriter().Write(did.GetAccessParameters());
    // The sub-fields stand directly in the DID, without a wrapper.
    if (did.HasSubField()) {
        const VSubFieldWriter writer;
        WriteEach(did.SubField(), writer);
    }
    if (did.HasImplementationStatus()) VImplementationStatusWriter().Write(did.GetImplementationStatus());
}

} // namespace NRoMDX30Writer
