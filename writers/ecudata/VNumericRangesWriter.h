#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

// Nothing at all when no kind of range is present.
class VNumericRangesWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VNumericRanges& ranges) const;
    void WriteBody(const NMDX40::VNumericRanges& ranges) const;
};

} // namespace NRoMDX30Writer
