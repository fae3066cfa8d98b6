#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

// Writes the element of the chosen parameter type; the choice has no element
// of its own.
class VParameterTypeChoiceWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::IParameterTypeChoice& choice) const;

private:
    // The members under an "ENUMERATED_PARAMETERS" wrapper.
    void WriteEnumeratedParameters(const NMDX40::VEnumMemberCollection& members) const;
};

} // namespace NRoMDX30Writer
