#include "writers/administration/VDepRangeWriter.h"

namespace NRoMDX30Writer {

void VDepRangeWriter::Write(const NMDX40::VDepRange& range) const
{
    WriteCommonElement(range, [&range] {
        if (range.HasSubFieldOrCdpRef())
            LeaveOutAttribute(range, L"SUB_FIELD_OR_CDP_REF", range.GetSubFieldOrCdpRef(),
                              "a dependency range carries no reference");
    }, [this, &range] { WriteBody(range); });
}

void VDepRangeWriter::WriteBody(const NMDX40::VDepRange& range) const
{
    // A range carries no reference attribute in this document, whatever the model holds.
    WriteTextChild(L"MIN_DEP_VALUE", range.GetMinDepValue());
    WriteTextChild(L"MAX_DEP_VALUE", range.GetMaxDepValue());
}

} // namespace NRoMDX30Writer
