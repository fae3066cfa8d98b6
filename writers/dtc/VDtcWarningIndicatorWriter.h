#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

// One supported warning indicator.
class VDtcWarningIndicatorWriter : public VMdxElementDataWriter {
public:
    // The whole element.
    void Write(const NMDX40::VDtcWarningIndicator& indicator) const;
    // The children, after the start tag, comment and processing instructions.
    void WriteBody(const NMDX40::VDtcWarningIndicator& indicator) const;
};

} // namespace NRoMDX30Writer
