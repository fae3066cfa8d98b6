/*
 * Declares the IO control parameter writer, whose element and body methods both leave the writer
 * unchanged.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VIoControlParameterWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VIoControlParameter& parameter) const;
    void WriteBody(const NMDX40::VIoControlParameter& parameter) const;
};

} // namespace NRoMDX30Writer
