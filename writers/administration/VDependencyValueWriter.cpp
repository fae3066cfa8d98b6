/*
 * Writes a dependency's value element, whose content is a mixed collection of single values and
 * ranges, by passing each choice to the writer for its class.
 */
#include "writers/administration/VDependencyValueWriter.h"

#include "writers/administration/ChoiceAlternative.h"
#include "writers/administration/VDepRangeWriter.h"
#include "writers/administration/VDepValueWriter.h"

namespace NRoMDX30Writer {

void VDependencyValueWriter::Write(const NMDX40::VDependencyValue& value) const
{
    WriteCommonElement(value, NoAttributes, [this, &value] { WriteBody(value); });
}

void VDependencyValueWriter::WriteBody(const NMDX40::VDependencyValue& value) const
{
    const VDepValueWriter valueWriter;
    const VDepRangeWriter rangeWriter;
    const NMDX40::VDepValueDepRangeChoiceCollection& choices = value.DepValueDepRangeChoiceCollection();
    WriteMembers(choices, [&valueWriter, &rangeWriter](const NMDX40::IDepValueDepRangeChoice& choice) {
        // The two tests are independent: a choice that is both is written twice, value first, and
        // one that is neither writes nothing.
        WriteChoiceAlternative<NMDX40::VDepValue>(choice.IsDepValue(), choice, valueWriter);
        WriteChoiceAlternative<NMDX40::VDepRange>(choice.IsDepRange(), choice, rangeWriter);
    });
}

} // namespace NRoMDX30Writer
