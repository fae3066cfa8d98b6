#include "writers/dtc/VDtcOperationCycleWriter.h"

namespace NRoMDX30Writer {

void VDtcOperationCycleWriter::Write(const NMDX40::VDtcOperationCycle& element) const
{
    WriteObjectTextElement(
        TagOf(element), [&] { WriteAttribute(L"ID", element.GetId()); }, element.GetBaseMember());
}

} // namespace NRoMDX30Writer
