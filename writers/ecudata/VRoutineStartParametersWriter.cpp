#include "writers/ecudata/VRoutineStartParametersWriter.h"

#include "writers/ecudata/VRoutineParamWriter.h"

namespace NRoMDX30Writer {

// Not the common pattern: the set writes no comment or processing
// instructions of its own, and is dropped when it has no parameters at all.
void VRoutineStartParametersWriter::Write(const NMDX40::VRoutineStartParameters& parameters) const
{
    if (!parameters.HasRoutineRequestParameters() && !parameters.HasRoutineResponseParameters()) return;
    const wchar_t* pTag = TagOf(parameters);
    VMdxMarkupTokenWriter& tokens = TokenWriter();
    tokens.StartElement(pTag);
    if (parameters.HasId()) WriteAttribute(L"ID", parameters.GetId());
    tokens.CloseStartTag(0);
    WriteBody(parameters);
    tokens.EndElement(pTag, 0);
}

void VRoutineStartParametersWriter::WriteBody(const NMDX40::VRoutineStartParameters& parameters) const
{
    const VRoutineParamWriter paramWriter;
    if (parameters.HasRoutineRequestParameters())
        paramWriter.WriteParameterWrapper(L"ROUTINE_REQUEST_PARAMETERS", parameters.RoutineRequestParameters().RoutineParam());
    if (parameters.HasRoutineResponseParameters())
        paramWriter.WriteParameterWrapper(L"ROUTINE_RESPONSE_PARAMETERS", parameters.RoutineResponseParameters().RoutineParam());
}

} // namespace NRoMDX30Writer
