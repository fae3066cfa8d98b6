/*
 * Writes a routine's stop parameters, as a whole element through Write or the content alone
 * through WriteBody.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VRoutineStopParametersWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VRoutineStopParameters& parameters) const;
    void WriteBody(const NMDX40::VRoutineStopParameters& parameters) const;
};

} // namespace NRoMDX30Writer
