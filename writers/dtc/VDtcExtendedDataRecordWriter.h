/*
 * Declares the writer for one entry of the extended data list in the trouble code container.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VDtcExtendedDataRecordWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VDtcExtendedDataRecord& record) const;
    void WriteBody(const NMDX40::VDtcExtendedDataRecord& record) const;
};

} // namespace NRoMDX30Writer
