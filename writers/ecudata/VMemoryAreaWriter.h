/*
 * Declares the writer that VEcuDataWriter applies to each area in the MEMORY_AREAS wrapper.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VMemoryAreaWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VMemoryArea& area) const;
    void WriteBody(const NMDX40::VMemoryArea& area) const;
};

} // namespace NRoMDX30Writer
