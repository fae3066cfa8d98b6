/*
 * Writes one session as an element with an ID attribute, its name and number unconditionally, then
 * the optional texts the model holds, in a fixed order.
 */
#include "writers/protocol/VSessionWriter.h"

namespace NRoMDX30Writer {

void VSessionWriter::Write(const NMDX40::VSession& session) const
{
    WriteCommonElement(session, [&session] { WriteAttribute(L"ID", session.GetId()); }, [this, &session] { WriteBody(session); });
}

void VSessionWriter::WriteBody(const NMDX40::VSession& session) const
{
    WriteTextChild(L"NAME", session.GetName());
    WriteHex2Child(L"NUMBER", session.GetNumber());
    // Presence is decided by the Has call alone, so a text that is set but empty still reaches
    // WriteTextChild.
    if (session.HasDescription()) WriteTextChild(L"DESCRIPTION", session.GetDescription());
    if (session.HasEntryConditions()) WriteTextChild(L"ENTRY_CONDITIONS", session.GetEntryConditions());
    if (session.HasExitConditions()) WriteTextChild(L"EXIT_CONDITIONS", session.GetExitConditions());
}

} // namespace NRoMDX30Writer
