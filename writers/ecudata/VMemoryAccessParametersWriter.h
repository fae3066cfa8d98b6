/*
 * Declares the writer for a memory area's access parameters, which VMemoryAreaWriter calls when
 * they are present.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VMemoryAccessParametersWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VMemoryAccessParameters& parameters) const;
    void WriteBody(const NMDX40::VMemoryAccessParameters& parameters) const;
};

} // namespace NRoMDX30Writer
