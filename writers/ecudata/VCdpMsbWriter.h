/*
 * Declares the text-element writer that VCdidWriter applies to its MSB entries.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VCdpMsbWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VCdpMsb& msb) const;
};

} // namespace NRoMDX30Writer
