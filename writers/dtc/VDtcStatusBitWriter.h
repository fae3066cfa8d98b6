#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

// One supported DTC status bit.
class VDtcStatusBitWriter : public VMdxElementDataWriter {
public:
    // The whole element.
    void Write(const NMDX40::VDtcStatusBit& bit) const;
    // The children, after the start tag, comment and processing instructions.
    void WriteBody(const NMDX40::VDtcStatusBit& bit) const;
};

} // namespace NRoMDX30Writer
