/*
 * Declares the writer of one DTC, whose body includes all its failure information.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VDtcWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VDtc& dtc) const;
    void WriteBody(const NMDX40::VDtc& dtc) const;
};

} // namespace NRoMDX30Writer
