/*
 * Turns a diagnostic into a JSON object, the place first and the rest chained onto it; an empty
 * input and a zero line or column are left out.
 */
#include "ReportJson.h"

namespace NTools {

VJsonObject PlacedJson(const VDiagnostic& where)
{
    VJsonObject json;
    json.Text("file", where.file);
    if (!where.input.empty()) json.Text("input", where.input);
    if (where.line > 0) json.Number("line", where.line);
    if (where.column > 0) json.Number("column", where.column);
    return json;
}

std::string DiagnosticJson(const VDiagnostic& diagnostic, const char* pKind)
{
    return PlacedJson(diagnostic).Text("kind", pKind).Text("severity", pKind).Text("message", diagnostic.message).Result();
}

} // namespace NTools
