/*
 * Writes a routine's request-results set; WriteAttributes is public because VRoutineWriter also
 * calls it for a set it leaves out.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VRoutineRequestResultsParametersWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VRoutineRequestResultsParameters& parameters) const;
    void WriteAttributes(const NMDX40::VRoutineRequestResultsParameters& parameters) const;
};

} // namespace NRoMDX30Writer
