/*
 * Writes one routine parameter: an optional ID, then its names, description, size and nested
 * parts. The writer of a request-results set enters through WriteParameterWrapper, which sends
 * each member of the set's collection back through Write.
 */
#include "writers/ecudata/VRoutineParamWriter.h"

#include "writers/ecudata/VSequenceOfWriter.h"
#include "writers/ecudata/VSubFieldWriter.h"

namespace NRoMDX30Writer {

void VRoutineParamWriter::Write(const NMDX40::VRoutineParam& param) const
{
    WriteCommonElement(
        param,
        [&param] {
            if (param.HasId()) WriteAttribute(L"ID", param.GetId());
        },
        [this, &param] { WriteBody(param); });
}

void VRoutineParamWriter::WriteBody(const NMDX40::VRoutineParam& param) const
{
    if (param.HasName()) WriteTextChild(L"NAME", param.GetName());
    if (param.HasShortname()) WriteTextChild(L"SHORTNAME", param.GetShortname());
    if (param.HasDescription()) WriteTextChild(L"DESCRIPTION", param.GetDescription());
    // Without a Has check, unlike its neighbours: the size is passed on for every parameter.
    WriteUIntChild(L"BYTE_SIZE", param.GetByteSize());
    if (param.HasSubField()) {
        const VSubFieldWriter subFieldWriter;
        WriteEach(param.SubField(), subFieldWriter);
    }
    // Not an alternative to the sub-fields: a parameter that has both gets both, sub-fields first.
    if (param.HasSequenceOf()) VSequenceOfWriter().Write(param.GetSequenceOf());
}

void VRoutineParamWriter::WriteParameterWrapper(const wchar_t* pWrapperName, const NMDX40::VMdxElement& set,
                                                const NMDX40::VRoutineParamCollection& params) const
{
    WriteWrapper(pWrapperName, set, params, [this](const NMDX40::VRoutineParam& param) { Write(param); });
}

} // namespace NRoMDX30Writer
