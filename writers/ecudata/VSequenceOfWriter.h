/*
 * Writes a sequence; Write supplies the element with its ID, WriteBody the bounds and sub-fields.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VSequenceOfWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VSequenceOf& sequence) const;
    void WriteBody(const NMDX40::VSequenceOf& sequence) const;
};

} // namespace NRoMDX30Writer
