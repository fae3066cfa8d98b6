/*
 * Writes the criterion as element text and the routines it belongs to as one attribute, both
 * without a Has check.
 */
#include "writers/dtc/VDtcRoutineFailCriteriaWriter.h"

namespace NRoMDX30Writer {

void VDtcRoutineFailCriteriaWriter::Write(const NMDX40::VDtcRoutineFailCriteria& criteria) const
{
    WriteObjectTextElement(
        criteria, [&criteria] { WriteAttribute(L"ROUTINE_REFS", criteria.GetRoutineRefs()); }, criteria.GetBaseMember());
}

} // namespace NRoMDX30Writer
