/*
 * Supplies attributes and conditions for a controllable element whose frame
 * VDidAccessParametersWriter writes.
 */
#include "writers/ecudata/VControllableWriter.h"

namespace NRoMDX30Writer {

void VControllableWriter::WriteAttributes(const NMDX40::VControllable& controllable) const
{
    WriteAttribute(L"SERVICE_REFS", controllable.GetServiceRefs());
    WriteAttribute(L"SESSION_REFS", controllable.GetSessionRefs());
    // Security and sub-field references are optional; the other three attributes are written
    // regardless.
    if (controllable.HasSecurityRefs()) WriteAttribute(L"SECURITY_REFS", controllable.GetSecurityRefs());
    WriteAttribute(L"IOCP_REFS", controllable.GetIocpRefs());
    if (controllable.HasSubFieldRefs()) WriteAttribute(L"SUB_FIELD_REFS", controllable.GetSubFieldRefs());
}

void VControllableWriter::WriteBody(const NMDX40::VControllable& controllable) const
{
    // Writes nothing without conditions; the caller tests these same two flags to pick the empty
    // form.
    if (controllable.HasEntryConditions()) WriteTextChild(L"ENTRY_CONDITIONS", controllable.GetEntryConditions());
    if (controllable.HasExitConditions()) WriteTextChild(L"EXIT_CONDITIONS", controllable.GetExitConditions());
}

} // namespace NRoMDX30Writer
