#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

// One possible cause with its test and repair hints.
class VPossibleCauseWriter : public VMdxElementDataWriter {
public:
    // The whole element.
    void Write(const NMDX40::VPossibleCause& cause) const;
    // The children, after the start tag, comment and processing instructions.
    void WriteBody(const NMDX40::VPossibleCause& cause) const;
};

} // namespace NRoMDX30Writer
