/*
 * Writes one procedure step: an element with an optional ID, around its name, number and
 * description in that order.
 */
#include "writers/administration/VProcedureStepWriter.h"

namespace NRoMDX30Writer {

void VProcedureStepWriter::Write(const NMDX40::VProcedureStep& step) const
{
    WriteCommonElement(
        step, [&step] { if (step.HasId()) WriteAttribute(L"ID", step.GetId()); }, [this, &step] { WriteBody(step); });
}

void VProcedureStepWriter::WriteBody(const NMDX40::VProcedureStep& step) const
{
    // The name is the one child that may be missing; the others are written without a Has check.
    if (step.HasName()) WriteTextChild(L"NAME", step.GetName());
    // A step's number is hexadecimal, unlike a note's.
    WriteHex2Child(L"NUMBER", step.GetNumber());
    WriteTextChild(L"DESCRIPTION", step.GetDescription());
}

} // namespace NRoMDX30Writer
