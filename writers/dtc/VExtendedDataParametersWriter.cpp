#include "writers/dtc/VExtendedDataParametersWriter.h"

namespace NRoMDX30Writer {

void VExtendedDataParametersWriter::Write(const NMDX40::VExtendedDataParameters& element) const
{
    WriteAttributeOnlyElement(TagOf(element), [&] { WriteAttribute(L"EDR_REFS", element.GetEdrRefs()); });
}

} // namespace NRoMDX30Writer
