/*
 * Passes the stop parameters to the routine parameter set functions, which the start parameters
 * use too: Write for the element, WriteBody for its content.
 */
#include "writers/ecudata/VRoutineStopParametersWriter.h"

#include "writers/ecudata/RoutineParameterSet.h"

namespace NRoMDX30Writer {

void VRoutineStopParametersWriter::Write(const NMDX40::VRoutineStopParameters& parameters) const { WriteRoutineParameterSet(parameters); }

void VRoutineStopParametersWriter::WriteBody(const NMDX40::VRoutineStopParameters& parameters) const { WriteRoutineParameterSetBody(parameters); }

} // namespace NRoMDX30Writer
