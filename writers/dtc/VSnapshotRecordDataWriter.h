#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

// The snapshot data to record for a failure.
class VSnapshotRecordDataWriter : public VMdxElementDataWriter {
public:
    // The whole element.
    void Write(const NMDX40::VSnapshotRecordData& data) const;
    // The children, after the start tag, comment and processing instructions.
    void WriteBody(const NMDX40::VSnapshotRecordData& data) const;
};

} // namespace NRoMDX30Writer
