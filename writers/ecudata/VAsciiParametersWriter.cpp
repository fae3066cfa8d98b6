#include "writers/ecudata/VAsciiParametersWriter.h"

#include <string>

namespace NRoMDX30Writer {

void VAsciiParametersWriter::Write(const NMDX40::VAsciiParameters& parameters) const
{
    WriteCommonElement(parameters, NoAttributes, [this, &parameters] { WriteBody(parameters); });
}

void VAsciiParametersWriter::WriteBody(const NMDX40::VAsciiParameters& parameters) const
{
    std::wstring justificationText;
    WriteEnumChild(
        L"JUSTIFICATION", parameters.GetJustification(), 3,
        [&justificationText](NMDX40::VJustification value) {
            justificationText = NMDX40::VEnumMapper::Instance().GetJustificationStr(value);
            return justificationText.c_str();
        },
        L"Invalid Enum Value : 'Justification' of type 'Justification'");
    WriteTextChild(L"ASCII_FILL_VALUE", parameters.GetAsciiFillValue());
}

} // namespace NRoMDX30Writer
