#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

// The element of NMDX40::VScalable is written in place by
// VDidAccessParametersWriter, with the attributes given here.
class VScalableWriter : public VMdxElementDataWriter {
public:
    // Between the start tag and "/>".
    void WriteAttributes(const NMDX40::VScalable& scalable) const;
};

} // namespace NRoMDX30Writer
