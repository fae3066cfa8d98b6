/*
 * Writes an IO control parameter with its ID as an attribute and its name, number and optional
 * description as children, which WriteBody supplies through a callback.
 */
#include "writers/protocol/VIoControlParameterWriter.h"

namespace NRoMDX30Writer {

void VIoControlParameterWriter::Write(const NMDX40::VIoControlParameter& parameter) const
{
    // The ID has no presence check, so it is written unconditionally.
    WriteCommonElement(parameter, [&parameter] { WriteAttribute(L"ID", parameter.GetId()); }, [this, &parameter] { WriteBody(parameter); });
}

void VIoControlParameterWriter::WriteBody(const NMDX40::VIoControlParameter& parameter) const
{
    WriteTextChild(L"NAME", parameter.GetName());
    WriteUIntChild(L"NUMBER", parameter.GetNumber()); // decimal, unlike service and session numbers
    if (parameter.HasDescription()) WriteTextChild(L"DESCRIPTION", parameter.GetDescription());
}

} // namespace NRoMDX30Writer
