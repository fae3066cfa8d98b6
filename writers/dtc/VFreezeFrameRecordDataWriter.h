#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

// Not the common pattern: no comment or processing instructions, and left
// out without its DID list and its description.
class VFreezeFrameRecordDataWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VFreezeFrameRecordData& data) const;
    // The children, after the start tag.
    void WriteBody(const NMDX40::VFreezeFrameRecordData& data) const;
};

} // namespace NRoMDX30Writer
