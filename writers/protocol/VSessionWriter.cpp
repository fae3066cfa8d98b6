#include "writers/protocol/VSessionWriter.h"

namespace NRoMDX30Writer {

void VSessionWriter::Write(const NMDX40::VSession& element) const
{
    WriteCommonElement(element, [&] { WriteAttribute(L"ID", element.GetId()); }, [&] { WriteBody(element); });
}

void VSessionWriter::WriteBody(const NMDX40::VSession& element) const
{
    WriteTextChild(L"NAME", element.GetName());
    WriteHex2Child(L"NUMBER", element.GetNumber());
    if (element.HasDescription()) WriteTextChild(L"DESCRIPTION", element.GetDescription());
    if (element.HasEntryConditions()) WriteTextChild(L"ENTRY_CONDITIONS", element.GetEntryConditions());
    if (element.HasExitConditions()) WriteTextChild(L"EXIT_CONDITIONS", element.GetExitConditions());
}

} // namespace NRoMDX30Writer
