#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

// One supported snapshot record.
class VDtcSnapshotRecordWriter : public VMdxElementDataWriter {
public:
    // The whole element.
    void Write(const NMDX40::VDtcSnapshotRecord& record) const;
    // The children, after the start tag, comment and processing instructions.
    void WriteBody(const NMDX40::VDtcSnapshotRecord& record) const;
};

} // namespace NRoMDX30Writer
