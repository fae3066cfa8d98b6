#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

// One supported failure type.
class VDtcFailureTypeWriter : public VMdxElementDataWriter {
public:
    // The whole element.
    void Write(const NMDX40::VDtcFailureType& failureType) const;
    // The children, after the start tag, comment and processing instructions.
    void WriteBody(const NMDX40::VDtcFailureType& failureType) const;
};

} // namespace NRoMDX30Writer
