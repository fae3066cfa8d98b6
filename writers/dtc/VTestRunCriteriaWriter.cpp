#include "writers/dtc/VTestRunCriteriaWriter.h"

namespace NRoMDX30Writer {

void VTestRunCriteriaWriter::Write(const NMDX40::VTestRunCriteria& element) const
{
    WriteObjectTextElement(
        TagOf(element),
        [&] {
            if (element.HasInhibitingDtcRefs()) WriteAttribute(L"INHIBITING_DTC_REFS", element.GetInhibitingDtcRefs());
            if (element.HasInhibitMask()) WriteAttribute(L"INHIBIT_MASK", element.GetInhibitMask());
        },
        element.GetBaseMember());
}

} // namespace NRoMDX30Writer
