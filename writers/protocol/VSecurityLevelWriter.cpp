#include "writers/protocol/VSecurityLevelWriter.h"

namespace NRoMDX30Writer {

namespace {

// The request-seed and send-key sub-functions: only their seed reference,
// never an id, comment or instruction.
template <class SubFunction>
void WriteSubFunctionInPlace(const SubFunction& subFunction)
{
    WriteAttributeOnlyElement(TagOf(subFunction), [&] { WriteAttribute(L"SEED_REF", subFunction.GetSeedRef()); });
}

} // namespace

void VSecurityLevelWriter::Write(const NMDX40::VSecurityLevel& element) const
{
    WriteCommonElement(
        element,
        [&] {
            WriteAttribute(L"ID", element.GetId());
            if (element.HasDepRef()) WriteAttribute(L"DEP_REF", element.GetDepRef());
        },
        [&] { WriteBody(element); });
}

void VSecurityLevelWriter::WriteBody(const NMDX40::VSecurityLevel& element) const
{
    WriteTextChild(L"NAME", element.GetName());
    if (element.HasRequestSeedSf()) WriteSubFunctionInPlace(element.GetRequestSeedSf());
    if (element.HasSendKeySf()) WriteSubFunctionInPlace(element.GetSendKeySf());
    if (element.HasDescription()) WriteTextChild(L"DESCRIPTION", element.GetDescription());
    if (element.HasEntryConditions()) WriteTextChild(L"ENTRY_CONDITIONS", element.GetEntryConditions());
    if (element.HasExitConditions()) WriteTextChild(L"EXIT_CONDITIONS", element.GetExitConditions());
}

} // namespace NRoMDX30Writer
