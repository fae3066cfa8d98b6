#include "writers/dtc/VAgingCounterWriter.h"

namespace NRoMDX30Writer {

void VAgingCounterWriter::Write(const NMDX40::VAgingCounter& element) const
{
    WriteAttributeOnlyElement(TagOf(element), [&] { WriteAttribute(L"EDR_REF", element.GetEdrRef()); });
}

} // namespace NRoMDX30Writer
