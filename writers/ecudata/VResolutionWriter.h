#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

// The element of NMDX40::VResolution is written in place by
// VNumericParametersWriter, with the attributes given here.
class VResolutionWriter : public VMdxElementDataWriter {
public:
    // "numerator" and "denominator", between the start tag and "/>".
    void WriteAttributes(const NMDX40::VResolution& resolution) const;
};

} // namespace NRoMDX30Writer
