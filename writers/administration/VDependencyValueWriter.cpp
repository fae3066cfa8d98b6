#include "writers/administration/VDependencyValueWriter.h"

#include "writers/administration/ChoiceAlternative.h"
#include "writers/administration/VDepRangeWriter.h"
#include "writers/administration/VDepValueWriter.h"

namespace NRoMDX30Writer {

void VDependencyValueWriter::Write(const NMDX40::VDependencyValue& element) const
{
    WriteCommonElement(element, NoAttributes, [&] { WriteBody(element); });
}

void VDependencyValueWriter::WriteBody(const NMDX40::VDependencyValue& element) const
{
    const VDepValueWriter valueWriter;
    const VDepRangeWriter rangeWriter;
    const NMDX40::VDepValueDepRangeChoiceCollection& choices = element.DepValueDepRangeChoiceCollection();
    for (auto it = choices.Begin(); it != choices.End(); ++it) {
        WriteChoiceAlternative<NMDX40::VDepValue>((*it).IsDepValue(), *it, valueWriter);
        WriteChoiceAlternative<NMDX40::VDepRange>((*it).IsDepRange(), *it, rangeWriter);
    }
}

} // namespace NRoMDX30Writer
