/*
 * Declares the writer of a supported status bit, as an element or as its children.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VDtcStatusBitWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VDtcStatusBit& bit) const;
    void WriteBody(const NMDX40::VDtcStatusBit& bit) const;
};

} // namespace NRoMDX30Writer
