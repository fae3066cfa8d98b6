/*
 * Declares the writer for one entry of the supported snapshots, not for a DTC's snapshot data.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VDtcSnapshotRecordWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VDtcSnapshotRecord& record) const;
    void WriteBody(const NMDX40::VDtcSnapshotRecord& record) const;
};

} // namespace NRoMDX30Writer
