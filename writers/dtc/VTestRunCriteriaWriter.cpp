/*
 * Writes test-run criteria as a text element whose text is the model's base member.
 */
#include "writers/dtc/VTestRunCriteriaWriter.h"

namespace NRoMDX30Writer {

void VTestRunCriteriaWriter::Write(const NMDX40::VTestRunCriteria& criteria) const
{
    WriteObjectTextElement(
        criteria,
        [&criteria] {
            // Both attributes are optional and independent; either can appear without the other.
            if (criteria.HasInhibitingDtcRefs()) WriteAttribute(L"INHIBITING_DTC_REFS", criteria.GetInhibitingDtcRefs());
            if (criteria.HasInhibitMask()) WriteAttribute(L"INHIBIT_MASK", criteria.GetInhibitMask());
        },
        criteria.GetBaseMember());
}

} // namespace NRoMDX30Writer
