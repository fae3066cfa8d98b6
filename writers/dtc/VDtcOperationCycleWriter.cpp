/*
 * Writes an operation cycle's base member as text; the ID is set without a check.
 */
#include "writers/dtc/VDtcOperationCycleWriter.h"

namespace NRoMDX30Writer {

void VDtcOperationCycleWriter::Write(const NMDX40::VDtcOperationCycle& cycle) const
{
    WriteObjectTextElement(
        cycle, [&cycle] { WriteAttribute(L"ID", cycle.GetId()); }, cycle.GetBaseMember());
}

} // namespace NRoMDX30Writer
