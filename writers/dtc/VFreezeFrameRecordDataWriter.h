#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

// The freeze-frame data to record for a failure.
class VFreezeFrameRecordDataWriter : public VMdxElementDataWriter {
public:
    // The whole element.
    void Write(const NMDX40::VFreezeFrameRecordData& data) const;
    // The children, after the start tag.
    void WriteBody(const NMDX40::VFreezeFrameRecordData& data) const;
};

} // namespace NRoMDX30Writer
