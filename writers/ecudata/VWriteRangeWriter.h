/*
 * Writes a write range; Write puts the element around the two bounds that WriteBody supplies.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VWriteRangeWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VWriteRange& range) const;
    void WriteBody(const NMDX40::VWriteRange& range) const;
};

} // namespace NRoMDX30Writer
