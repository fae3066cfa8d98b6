/*
 * Declares the writer of a deviation, split into the element and its content.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VDeviationWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VDeviation& deviation) const;
    void WriteBody(const NMDX40::VDeviation& deviation) const;
};

} // namespace NRoMDX30Writer
