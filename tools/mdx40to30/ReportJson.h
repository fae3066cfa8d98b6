#pragma once
// The entries of the converter's --report file: one JSON object per finding
// or error, "file", "line" and "column" first (the position only when known),
// then "kind" and the rest.
#include "IModelSource.h"

#include <string>
#include <vector>

namespace NRoMDX30Writer {
struct VFinding;
}

namespace NMdx40To30 {

// {"file": ..., "line": ..., "column": ..., "kind": `pKind`, "message": ...}
std::string DiagnosticJson(const VDiagnostic& diagnostic, const char* pKind);
inline std::string ErrorJson(const VDiagnostic& diagnostic) { return DiagnosticJson(diagnostic, "error"); }

// {"file": ..., "line": ..., "column": ..., "kind": ..., "path": ..., "message": ...}; `where`
// gives file and position, the finding the rest.
std::string FindingJson(const NRoMDX30Writer::VFinding& finding, const VDiagnostic& where);

// The whole file: an array of the entries, one a line.
std::string ReportJsonArray(const std::vector<std::string>& entries);

} // namespace NMdx40To30
