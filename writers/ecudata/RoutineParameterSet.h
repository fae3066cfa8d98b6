#pragma once
// Start and stop parameters: the same algorithm on two model classes.
#include "writers/ecudata/VRoutineParamWriter.h"
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

template <class ParameterSet>
void WriteRoutineParameterSetBody(const ParameterSet& parameters)
{
    const VRoutineParamWriter paramWriter;
    if (parameters.HasRoutineRequestParameters())
        paramWriter.WriteParameterWrapper(L"ROUTINE_REQUEST_PARAMETERS", parameters.RoutineRequestParameters(),
                                          parameters.RoutineRequestParameters().RoutineParam());
    if (parameters.HasRoutineResponseParameters())
        paramWriter.WriteParameterWrapper(L"ROUTINE_RESPONSE_PARAMETERS", parameters.RoutineResponseParameters(),
                                          parameters.RoutineResponseParameters().RoutineParam());
}

// Not the common pattern: the set writes no comment or processing
// instructions of its own, and is dropped when it has no parameters at all.
template <class ParameterSet>
void WriteRoutineParameterSet(const ParameterSet& parameters)
{
    const auto attributes = [&parameters] {
        if (parameters.HasId()) WriteAttribute(L"ID", parameters.GetId());
    };
    if (!parameters.HasRoutineRequestParameters() && !parameters.HasRoutineResponseParameters()) {
        LeaveOutElement(parameters, "it has neither request nor response parameters", attributes);
        return;
    }
    WritePlainElement(parameters, attributes, false, [&parameters] { WriteRoutineParameterSetBody(parameters); });
}

} // namespace NRoMDX30Writer
