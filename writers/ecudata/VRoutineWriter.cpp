/*
 * Writes a routine element: Write supplies the attributes and hands the children to WriteBody.
 * Simple values are written here, while the parameter sets, invalidation conditions and
 * implementation status go to writers of their own. Optional parts are skipped when their Has
 * check fails; the ID, session references, name, number, run time and restart setting are passed
 * on without a check.
 */
#include "writers/ecudata/VRoutineWriter.h"

#include "writers/administration/VImplementationStatusWriter.h"
#include "writers/ecudata/VResultsInvalidationConditionsWriter.h"
#include "writers/ecudata/VRoutineRequestResultsParametersWriter.h"
#include "writers/ecudata/VRoutineStartParametersWriter.h"
#include "writers/ecudata/VRoutineStopParametersWriter.h"

namespace NRoMDX30Writer {

void VRoutineWriter::Write(const NMDX40::VRoutine& routine) const
{
    WriteCommonElement(
        routine,
        [&routine] {
            WriteAttribute(L"ID", routine.GetId());
            WriteAttribute(L"SESSION_REFS", routine.GetSessionRefs());
            if (routine.HasSecurityRefs()) WriteAttribute(L"SECURITY_REFS", routine.GetSecurityRefs());
            if (routine.HasDepRef()) WriteAttribute(L"DEP_REF", routine.GetDepRef());
            if (routine.HasAudience()) WriteAttribute(L"AUDIENCE", routine.GetAudience());
        },
        [this, &routine] { WriteBody(routine); });
}

// The order of the statements is the order of the children in the document, so moving a line moves
// an element.
void VRoutineWriter::WriteBody(const NMDX40::VRoutine& routine) const
{
    WriteTextChild(L"NAME", routine.GetName());
    if (routine.HasShortname()) WriteTextChild(L"SHORTNAME", routine.GetShortname());
    WriteHex4Child(L"NUMBER", routine.GetNumber());
    if (routine.HasDescription()) WriteTextChild(L"DESCRIPTION", routine.GetDescription());
    WriteTextChild(L"MAX_ROUTINE_RUN_TIME", routine.GetMaxRoutineRunTime());
    WriteEnumChild(L"RESTART_WHILE_RUNNING", routine.GetRestartWhileRunning(), "RestartWhileRunning");
    if (routine.HasEntryConditions()) WriteTextChild(L"ENTRY_CONDITIONS", routine.GetEntryConditions());
    if (routine.HasExitConditions()) WriteTextChild(L"EXIT_CONDITIONS", routine.GetExitConditions());
    // The three parameter sets are tested independently, so a routine may carry any mix of them.
    if (routine.HasRoutineStartParameters())
        VRoutineStartParametersWriter().Write(routine.GetRoutineStartParameters());
    if (routine.HasRoutineStopParameters())
        VRoutineStopParametersWriter().Write(routine.GetRoutineStopParameters());
    // A request-results set carries nothing but its response parameters.
    if (routine.HasRoutineRequestResultsParameters()) {
        const NMDX40::VRoutineRequestResultsParameters& parameters = routine.GetRoutineRequestResultsParameters();
        // Shared by both branches; the callback below holds it by reference, so it has to live
        // until LeaveOutElement returns.
        const VRoutineRequestResultsParametersWriter writer;
        // A set with only an ID is left out too. Its attributes are handed over with the reason,
        // because an observer uses them to name the missing element on its path.
        if (parameters.HasRoutineResponseParameters())
            writer.Write(parameters);
        else
            LeaveOutElement(parameters, "it has no response parameters",
                            [&writer, &parameters] { writer.WriteAttributes(parameters); });
    }
    if (routine.HasResultsInvalidationConditions())
        VResultsInvalidationConditionsWriter().Write(routine.GetResultsInvalidationConditions());
    if (routine.HasImplementationStatus())
        VImplementationStatusWriter().Write(routine.GetImplementationStatus());
}

} // namespace NRoMDX30Writer
