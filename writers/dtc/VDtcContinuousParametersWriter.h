#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

// The continuous monitoring parameters of a failure information.
class VDtcContinuousParametersWriter : public VMdxElementDataWriter {
public:
    // The whole element.
    void Write(const NMDX40::VDtcContinuousParameters& continuous) const;
    // The children, after the start tag, comment and processing instructions.
    void WriteBody(const NMDX40::VDtcContinuousParameters& continuous) const;
};

} // namespace NRoMDX30Writer
