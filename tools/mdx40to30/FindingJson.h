#pragma once
// A finding of the converter's --report file, in the form of the tools'
// report entries (ReportJson.h).
#include "ToolsCommon.h"

#include <string>

namespace NRoMDX30Writer {
struct VFinding;
}

namespace NMdx40To30 {

// {"file": ..., "line": ..., "column": ..., "kind": ..., "path": ..., "message": ...}; `where`
// gives file and position, the finding the rest.
std::string FindingJson(const NRoMDX30Writer::VFinding& finding, const VDiagnostic& where);

} // namespace NMdx40To30
