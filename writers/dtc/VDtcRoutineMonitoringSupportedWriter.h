#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

// Whether a routine monitors the failure: an enumeration text element.
class VDtcRoutineMonitoringSupportedWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VDtcRoutineMonitoringSupported& monitoring) const;
};

} // namespace NRoMDX30Writer
