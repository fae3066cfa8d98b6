#include "writers/ecudata/VResolutionWriter.h"

namespace NRoMDX30Writer {

// The only attribute names of their own in lower case.
void VResolutionWriter::WriteAttributes(const NMDX40::VResolution& resolution) const
{
    WriteIntAttribute(L"numerator", resolution.GetNumerator());
    WriteIntAttribute(L"denominator", resolution.GetDenominator());
}

} // namespace NRoMDX30Writer
