/*
 * Writes the BCD parameters element, which passes no attributes and leaves its content to
 * WriteBody.
 */
#include "writers/ecudata/VBcdParametersWriter.h"

namespace NRoMDX30Writer {

void VBcdParametersWriter::Write(const NMDX40::VBcdParameters& parameters) const
{
    WriteCommonElement(parameters, NoAttributes, [this, &parameters] { WriteBody(parameters); });
}

void VBcdParametersWriter::WriteBody(const NMDX40::VBcdParameters& parameters) const
{
    // Both children are written unconditionally, with the justification ahead of the fill value.
    WriteEnumChild(L"JUSTIFICATION", parameters.GetJustification(), "Justification");
    WriteTextChild(L"BCD_FILL_VALUE", parameters.GetBcdFillValue());
}

} // namespace NRoMDX30Writer
