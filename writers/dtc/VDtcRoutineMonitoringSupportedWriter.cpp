#include "writers/dtc/VDtcRoutineMonitoringSupportedWriter.h"

namespace NRoMDX30Writer {

void VDtcRoutineMonitoringSupportedWriter::Write(const NMDX40::VDtcRoutineMonitoringSupported& element) const
{
    // The mapper's text is asked before the bound: an invalid value it can
    // name gives an empty pair of tags and the log line, not "/>".
    WriteEnumObjectTextElement(
        TagOf(element),
        [&] {
            if (element.HasRoutineRefs()) WriteAttribute(L"ROUTINE_REFS", element.GetRoutineRefs());
        },
        element.GetBaseMember(), 3,
        [](unsigned int value) { return NMDX40::VEnumMapper::Instance().GetConstraintYesNoStr(value); },
        L"Invalid Enum Value : 'BaseMember' of type 'ConstraintYesNo'");
}

} // namespace NRoMDX30Writer
