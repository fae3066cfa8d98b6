#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VNumericParametersWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VNumericParameters& parameters) const;
    void WriteBody(const NMDX40::VNumericParameters& parameters) const;

private:
    // The resolution element, written here in place.
    void WriteResolution(const NMDX40::VResolution& resolution) const;
};

} // namespace NRoMDX30Writer
