#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

// One supported operation cycle: a text element with its ID.
class VDtcOperationCycleWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VDtcOperationCycle& cycle) const;
};

} // namespace NRoMDX30Writer
