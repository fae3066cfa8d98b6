#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

// An access right: attributes only, no comment or processing instructions.
class VPeriodicWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VPeriodic& periodic) const;
};

} // namespace NRoMDX30Writer
