/*
 * Writes a routine's start parameters, as a whole element through Write or the content alone
 * through WriteBody.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VRoutineStartParametersWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VRoutineStartParameters& parameters) const;
    void WriteBody(const NMDX40::VRoutineStartParameters& parameters) const;
};

} // namespace NRoMDX30Writer
