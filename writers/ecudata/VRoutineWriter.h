/*
 * Writes a routine; Write supplies the element with its attributes, WriteBody the children in
 * document order.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VRoutineWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VRoutine& routine) const;
    void WriteBody(const NMDX40::VRoutine& routine) const;
};

} // namespace NRoMDX30Writer
