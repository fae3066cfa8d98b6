#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

// One DTC with its failure information.
class VDtcWriter : public VMdxElementDataWriter {
public:
    // The whole element.
    void Write(const NMDX40::VDtc& dtc) const;
    // The children, after the start tag, comment and processing instructions.
    void WriteBody(const NMDX40::VDtc& dtc) const;
};

} // namespace NRoMDX30Writer
