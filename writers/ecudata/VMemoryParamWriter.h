/*
 * Declares the writer for a memory area's parameters, used by VMemoryAreaWriter's body.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VMemoryParamWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VMemoryParam& param) const;
    void WriteBody(const NMDX40::VMemoryParam& param) const;
};

} // namespace NRoMDX30Writer
