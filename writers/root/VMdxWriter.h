#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

// The root element: schema attributes, then the top-level sections in their
// fixed order, whatever order the model was built in.
class VMdxWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VMdx& root) const;
    void WriteBody(const NMDX40::VMdx& root) const;
};

} // namespace NRoMDX30Writer
