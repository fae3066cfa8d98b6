/*
 * Writes a read range; Write puts the element around the two bounds that WriteBody supplies.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VReadRangeWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VReadRange& range) const;
    void WriteBody(const NMDX40::VReadRange& range) const;
};

} // namespace NRoMDX30Writer
