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
        paramWriter.WriteParameterWrapper(L"ROUTINE_REQUEST_PARAMETERS", parameters.RoutineRequestParameters().RoutineParam());
    if (parameters.HasRoutineResponseParameters())
        paramWriter.WriteParameterWrapper(L"ROUTINE_RESPONSE_PARAMETERS", parameters.RoutineResponseParameters().RoutineParam());
}

// Not the common pattern: the set writes no comment or processing
// instructions of its own, and is dropped when it has no parameters at all.
template <class ParameterSet>
void WriteRoutineParameterSet(const ParameterSet& parameters)
{
    if (!parameters.HasRoutineRequestParameters() && !parameters.HasRoutineResponseParameters()) return;
    const wchar_t* pTag = TagOf(parameters);
    VMdxMarkupTokenWriter& tokens = TokenWriter();
    tokens.StartElement(pTag);
    if (parameters.HasId()) WriteAttribute(L"ID", parameters.GetId());
    tokens.CloseStartTag(0);
    WriteRoutineParameterSetBody(parameters);
    tokens.EndElement(pTag, 0);
}

} // namespace NRoMDX30Writer
