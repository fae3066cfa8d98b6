/*
 * Writes the ASCII parameters element, which has two children and no attributes of its own.
 */
#include "writers/ecudata/VAsciiParametersWriter.h"

namespace NRoMDX30Writer {

void VAsciiParametersWriter::Write(const NMDX40::VAsciiParameters& parameters) const
{
    WriteCommonElement(parameters, NoAttributes, [this, &parameters] { WriteBody(parameters); });
}

void VAsciiParametersWriter::WriteBody(const NMDX40::VAsciiParameters& parameters) const
{
    // Justification precedes the fill value, and neither is guarded by a Has check.
    WriteEnumChild(L"JUSTIFICATION", parameters.GetJustification(), "Justification");
    WriteTextChild(L"ASCII_FILL_VALUE", parameters.GetAsciiFillValue());
}

} // namespace NRoMDX30Writer
