#include "writers/administration/VDepRangeWriter.h"

namespace NRoMDX30Writer {

void VDepRangeWriter::Write(const NMDX40::VDepRange& element) const
{
    WriteCommonElement(element, NoAttributes, [&] { WriteBody(element); });
}

void VDepRangeWriter::WriteBody(const NMDX40::VDepRange& element) const
{
    // A range carries no reference attribute in this document, whatever the model holds.
    WriteTextChild(L"MIN_DEP_VALUE", element.GetMinDepValue());
    WriteTextChild(L"MAX_DEP_VALUE", element.GetMaxDepValue());
}

} // namespace NRoMDX30Writer
