#include "writers/administration/VProcedureStepWriter.h"

namespace NRoMDX30Writer {

void VProcedureStepWriter::Write(const NMDX40::VProcedureStep& element) const
{
    WriteCommonElement(
        element, [&] { if (element.HasId()) WriteAttribute(L"ID", element.GetId()); }, [&] { WriteBody(element); });
}

void VProcedureStepWriter::WriteBody(const NMDX40::VProcedureStep& element) const
{
    if (element.HasName()) WriteTextChild(L"NAME", element.GetName());
    // A step's number is hexadecimal, unlike a note's.
    WriteHex2Child(L"NUMBER", element.GetNumber());
    WriteTextChild(L"DESCRIPTION", element.GetDescription());
}

} // namespace NRoMDX30Writer
