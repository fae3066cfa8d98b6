#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

// The element of NMDX40::VControllable is written in place by
// VDidAccessParametersWriter, with the attributes and conditions given here.
class VControllableWriter : public VMdxElementDataWriter {
public:
    // Between the start tag and its close.
    void WriteAttributes(const NMDX40::VControllable& controllable) const;
    // The conditions, inside an element whose start tag is closed.
    void WriteBody(const NMDX40::VControllable& controllable) const;
};

} // namespace NRoMDX30Writer
