#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

// One requested warning indicator: a text element with its reference.
class VWarningIndicatorWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VWarningIndicator& indicator) const;
};

} // namespace NRoMDX30Writer
