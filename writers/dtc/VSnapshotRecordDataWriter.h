/*
 * Declares the writer for snapshot record data, with the children writable apart from the
 * enclosing element.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VSnapshotRecordDataWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VSnapshotRecordData& data) const;
    void WriteBody(const NMDX40::VSnapshotRecordData& data) const;
};

} // namespace NRoMDX30Writer
