#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

// One supported extended data record with its sub-fields.
class VDtcExtendedDataRecordWriter : public VMdxElementDataWriter {
public:
    // The whole element.
    void Write(const NMDX40::VDtcExtendedDataRecord& record) const;
    // The children, after the start tag, comment and processing instructions.
    void WriteBody(const NMDX40::VDtcExtendedDataRecord& record) const;
};

} // namespace NRoMDX30Writer
