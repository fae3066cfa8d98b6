/*
 * Writes the parameters as an element with one attribute, EDR_REFS, taken without a Has check.
 */
#include "writers/dtc/VExtendedDataParametersWriter.h"

namespace NRoMDX30Writer {

void VExtendedDataParametersWriter::Write(const NMDX40::VExtendedDataParameters& parameters) const
{
    WriteAttributeOnlyElement(parameters, [&parameters] { WriteAttribute(L"EDR_REFS", parameters.GetEdrRefs()); });
}

} // namespace NRoMDX30Writer
