#include "writers/ecudata/VRoutineRequestResultsParametersWriter.h"

#include "writers/ecudata/VRoutineParamWriter.h"

namespace NRoMDX30Writer {

// No comment or processing instructions of its own.
void VRoutineRequestResultsParametersWriter::Write(const NMDX40::VRoutineRequestResultsParameters& parameters) const
{
    const wchar_t* pTag = TagOf(parameters);
    VMdxMarkupTokenWriter& tokens = TokenWriter();
    tokens.StartElement(pTag);
    if (parameters.HasId()) WriteAttribute(L"ID", parameters.GetId());
    if (!parameters.HasRoutineResponseParameters()) {
        tokens.EndEmptyElement(0);
        return;
    }
    tokens.CloseStartTag(0);
    VRoutineParamWriter().WriteParameterWrapper(L"ROUTINE_RESPONSE_PARAMETERS",
                                                parameters.RoutineResponseParameters().RoutineParam());
    tokens.EndElement(pTag, 0);
}

} // namespace NRoMDX30Writer
