#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

// Its parent writes the element in place; this writer gives the same form.
class VExtendedDataParametersWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VExtendedDataParameters& parameters) const;
};

} // namespace NRoMDX30Writer
