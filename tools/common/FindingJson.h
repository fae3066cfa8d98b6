#pragma once
// A finding of the converter's --report file, in the form of the tools'
// report entries (ReportJson.h).
#include "ToolsCommon.h"

#include <string>

namespace NRoMDX30Writer {
struct VFinding;
}

namespace NMdx40To30 {

// {"file": ..., "line": ..., "column": ..., "kind": ..., "severity": ..., "path": ..., "message": ...};
// `where` gives file and position, `pSeverity` how it counts ("warning", or
// "error" with --werror), the finding the rest.
std::string FindingJson(const NRoMDX30Writer::VFinding& finding, const VDiagnostic& where, const char* pSeverity);

} // namespace NMdx40To30
