#include "writers/ecudata/VBcdParametersWriter.h"

#include <string>

namespace NRoMDX30Writer {

void VBcdParametersWriter::Write(const NMDX40::VBcdParameters& parameters) const
{
    WriteCommonElement(parameters, NoAttributes, [this, &parameters] { WriteBody(parameters); });
}

void VBcdParametersWriter::WriteBody(const NMDX40::VBcdParameters& parameters) const
{
    std::wstring justificationText;
    WriteEnumChild(
        L"JUSTIFICATION", parameters.GetJustification(), 3,
        [&justificationText](NMDX40::VJustification value) {
            justificationText = NMDX40::VEnumMapper::Instance().GetJustificationStr(value);
            return justificationText.c_str();
        },
        L"Invalid Enum Value : 'Justification' of type 'Justification'");
    WriteTextChild(L"BCD_FILL_VALUE", parameters.GetBcdFillValue());
}

} // namespace NRoMDX30Writer
