#pragma once
// The entries of the tools' JSON reports: one object per error, warning or
// note, "file", "line" and "column" first (the position only when known),
// then "kind", "severity" ("error", "warning" or "note": how the entry
// counts) and the rest.
#include "IModelSource.h"
#include "Json.h"

#include <string>

namespace NTools {

// {"file": ..., "input": ..., "line": ..., "column": ..., so far (the input
// only for an output, the position only when known): the members of the
// kind follow.
VJsonObject PlacedJson(const VDiagnostic& where);

// {"file": ..., "line": ..., "column": ..., "kind": `pKind`, "severity": `pKind`, "message": ...}
// for an error, a warning or a note.
std::string DiagnosticJson(const VDiagnostic& diagnostic, const char* pKind);
inline std::string ErrorJson(const VDiagnostic& diagnostic) { return DiagnosticJson(diagnostic, "error"); }

} // namespace NTools
