/*
 * Passes the start parameters to the routine parameter set functions, which the stop parameters
 * use too: Write for the element, WriteBody for its content.
 */
#include "writers/ecudata/VRoutineStartParametersWriter.h"

#include "writers/ecudata/RoutineParameterSet.h"

namespace NRoMDX30Writer {

void VRoutineStartParametersWriter::Write(const NMDX40::VRoutineStartParameters& parameters) const { WriteRoutineParameterSet(parameters); }

void VRoutineStartParametersWriter::WriteBody(const NMDX40::VRoutineStartParameters& parameters) const { WriteRoutineParameterSetBody(parameters); }

} // namespace NRoMDX30Writer
