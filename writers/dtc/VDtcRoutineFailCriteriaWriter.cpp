#include "writers/dtc/VDtcRoutineFailCriteriaWriter.h"

namespace NRoMDX30Writer {

void VDtcRoutineFailCriteriaWriter::Write(const NMDX40::VDtcRoutineFailCriteria& element) const
{
    WriteObjectTextElement(
        TagOf(element), [&] { WriteAttribute(L"ROUTINE_REFS", element.GetRoutineRefs()); }, element.GetBaseMember());
}

} // namespace NRoMDX30Writer
