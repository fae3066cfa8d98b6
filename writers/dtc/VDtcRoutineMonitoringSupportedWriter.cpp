#include "writers/dtc/VDtcRoutineMonitoringSupportedWriter.h"

namespace NRoMDX30Writer {

void VDtcRoutineMonitoringSupportedWriter::Write(const NMDX40::VDtcRoutineMonitoringSupported& monitoring) const
{
    // The mapper's text is asked before the bound: an invalid value it can
    // name gives an empty pair of tags and the log line, not "/>".
    WriteEnumObjectTextElement(
        monitoring,
        [&monitoring] {
            if (monitoring.HasRoutineRefs()) WriteAttribute(L"ROUTINE_REFS", monitoring.GetRoutineRefs());
        },
        monitoring.GetBaseMember(), "BaseMember");
}

} // namespace NRoMDX30Writer
