#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

// One aged count: a text element.
class VAgedCountWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VAgedCount& count) const;
};

} // namespace NRoMDX30Writer
