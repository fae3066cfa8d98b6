#pragma once
// A finding as an entry of the converter's --report file (and of the C
// interface's findings), in the form of the tools' report entries
// (ReportJson.h). The writer library's FindingKindName names its kind: a
// program that calls this links the writer library.
#include "IModelSource.h"

#include <string>

namespace NRoMDX30Writer {
struct VFinding;
}

namespace NTools {

// {"file": ..., "line": ..., "column": ..., "kind": ..., "severity": ..., "path": ..., "message": ...};
// `where` gives file and position, `pSeverity` how it counts ("warning", or
// "error" with --werror), the finding the rest.
std::string FindingJson(const NRoMDX30Writer::VFinding& finding, const VDiagnostic& where, const char* pSeverity);

} // namespace NTools
