/*
 * Declares the writer of a note, which can put out the whole element or its children alone.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VNoteWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VNote& note) const;
    void WriteBody(const NMDX40::VNote& note) const;
};

} // namespace NRoMDX30Writer
