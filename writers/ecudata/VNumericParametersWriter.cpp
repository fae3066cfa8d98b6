/*
 * Writes the numeric parameters: an optional resolution, then offset, units and an optional range.
 * The resolution's frame is written here, with its attributes taken from VResolutionWriter.
 */
#include "writers/ecudata/VNumericParametersWriter.h"

#include "writers/ecudata/VResolutionWriter.h"

namespace NRoMDX30Writer {

void VNumericParametersWriter::Write(const NMDX40::VNumericParameters& parameters) const
{
    WriteCommonElement(parameters, NoAttributes, [this, &parameters] { WriteBody(parameters); });
}

void VNumericParametersWriter::WriteBody(const NMDX40::VNumericParameters& parameters) const
{
    if (parameters.HasResolution()) WriteResolution(parameters.GetResolution());
    // Offset and units are written whatever else is present.
    WriteDoubleChild(L"OFFSET", parameters.GetOffset());
    WriteTextChild(L"UNITS", parameters.GetUnits());
    // One flag covers both limits, so RANGE_LOW and RANGE_HIGH appear together or not at all.
    if (parameters.HasRange()) {
        WriteDoubleChild(L"RANGE_LOW", parameters.GetRangeLow());
        WriteDoubleChild(L"RANGE_HIGH", parameters.GetRangeHigh());
    }
}

// Attributes only; never a comment or processing instructions.
void VNumericParametersWriter::WriteResolution(const NMDX40::VResolution& resolution) const
{
    WriteAttributeOnlyElement(resolution, [&resolution] { VResolutionWriter().WriteAttributes(resolution); });
}

} // namespace NRoMDX30Writer
