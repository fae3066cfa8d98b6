/*
 * Writes a routine's request-results set: an optional ID and, inside, the wrapper with the
 * response parameters. WriteAttributes stands apart from Write so that the routine writer can pass
 * on the same ID for a set that it leaves out.
 */
#include "writers/ecudata/VRoutineRequestResultsParametersWriter.h"

#include "writers/ecudata/VRoutineParamWriter.h"

namespace NRoMDX30Writer {

// No comment or processing instructions of its own.
void VRoutineRequestResultsParametersWriter::Write(const NMDX40::VRoutineRequestResultsParameters& parameters) const
{
    // The flag after the attributes asks for the empty form; the body fetches the response
    // parameters without a check of its own.
    WritePlainElement(parameters, [this, &parameters] { WriteAttributes(parameters); },
                      !parameters.HasRoutineResponseParameters(), [&parameters] {
                          const NMDX40::VRoutineResponseParameters& response = parameters.RoutineResponseParameters();
                          VRoutineParamWriter().WriteParameterWrapper(L"ROUTINE_RESPONSE_PARAMETERS", response,
                                                                      response.RoutineParam());
                      });
}

void VRoutineRequestResultsParametersWriter::WriteAttributes(const NMDX40::VRoutineRequestResultsParameters& parameters) const
{
    if (parameters.HasId()) WriteAttribute(L"ID", parameters.GetId());
}

} // namespace NRoMDX30Writer
