#include "writers/ecudata/VResultsInvalidationConditionsWriter.h"

namespace NRoMDX30Writer {

// A text element: no comment, no processing instructions.
void VResultsInvalidationConditionsWriter::Write(const NMDX40::VResultsInvalidationConditions& conditions) const
{
    WriteObjectTextElement(
        conditions, [&conditions] { WriteAttribute(L"CONDITION", conditions.GetCondition()); },
        conditions.GetBaseMember());
}

} // namespace NRoMDX30Writer
