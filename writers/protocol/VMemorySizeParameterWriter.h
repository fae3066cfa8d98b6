/*
 * Declares the memory size range writer, which the writers for services 23, 2c and 3d share.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VMemorySizeParameterWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VMemorySizeParameter& size) const;
    void WriteBody(const NMDX40::VMemorySizeParameter& size) const;
};

} // namespace NRoMDX30Writer
