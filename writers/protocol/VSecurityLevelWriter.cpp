/*
 * Writes a security level: ID and optional dependency reference as attributes, then name, the two
 * sub-functions, description and conditions as children. Both sub-functions go through one local
 * template instead of writer classes of their own.
 */
#include "writers/protocol/VSecurityLevelWriter.h"

namespace NRoMDX30Writer {

namespace {

// The request-seed and send-key sub-functions: only their seed reference,
// never an id, comment or instruction.
template <class SubFunction>
void WriteSubFunctionInPlace(const SubFunction& subFunction)
{
    // One template fits both types because each offers GetSeedRef; the reference itself is written
    // without a presence check.
    WriteAttributeOnlyElement(subFunction, [&subFunction] { WriteAttribute(L"SEED_REF", subFunction.GetSeedRef()); });
}

} // namespace

void VSecurityLevelWriter::Write(const NMDX40::VSecurityLevel& level) const
{
    WriteCommonElement(
        level,
        [&level] {
            WriteAttribute(L"ID", level.GetId());
            if (level.HasDepRef()) WriteAttribute(L"DEP_REF", level.GetDepRef());
        },
        [this, &level] { WriteBody(level); });
}

void VSecurityLevelWriter::WriteBody(const NMDX40::VSecurityLevel& level) const
{
    WriteTextChild(L"NAME", level.GetName());
    // Each sub-function has its own check, so a level with just a send-key part gets that one
    // element.
    if (level.HasRequestSeedSf()) WriteSubFunctionInPlace(level.GetRequestSeedSf());
    if (level.HasSendKeySf()) WriteSubFunctionInPlace(level.GetSendKeySf());
    if (level.HasDescription()) WriteTextChild(L"DESCRIPTION", level.GetDescription());
    if (level.HasEntryConditions()) WriteTextChild(L"ENTRY_CONDITIONS", level.GetEntryConditions());
    if (level.HasExitConditions()) WriteTextChild(L"EXIT_CONDITIONS", level.GetExitConditions());
}

} // namespace NRoMDX30Writer
