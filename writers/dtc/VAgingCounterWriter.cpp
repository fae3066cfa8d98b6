/*
 * Writes an aging counter as an element that holds just the attribute EDR_REF.
 */
#include "writers/dtc/VAgingCounterWriter.h"

namespace NRoMDX30Writer {

void VAgingCounterWriter::Write(const NMDX40::VAgingCounter& counter) const
{
    WriteAttributeOnlyElement(counter, [&counter] { WriteAttribute(L"EDR_REF", counter.GetEdrRef()); });
}

} // namespace NRoMDX30Writer
