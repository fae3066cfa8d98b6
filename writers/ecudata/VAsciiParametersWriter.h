/*
 * Declares the writer for ASCII parameters, offering the element as a whole or its children alone.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VAsciiParametersWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VAsciiParameters& parameters) const;
    void WriteBody(const NMDX40::VAsciiParameters& parameters) const;
};

} // namespace NRoMDX30Writer
