/*
 * Declares the writer for BCD parameters, offering the element as a whole or its children alone.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VBcdParametersWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VBcdParameters& parameters) const;
    void WriteBody(const NMDX40::VBcdParameters& parameters) const;
};

} // namespace NRoMDX30Writer
