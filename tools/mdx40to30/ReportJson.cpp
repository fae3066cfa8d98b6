/*
 * Builds report entries as JSON text by joining strings: Opening starts an object with the
 * position, a caller adds the remaining members and the closing brace, and ReportJsonArray joins
 * finished objects without checking them.
 */
#include "ReportJson.h"

#include "RoMDX30Writer/DowngradeReport.h"


namespace NMdx40To30 {

using NRoMDX30Writer::JsonString;

namespace {

// `{"file": ..., "line": ..., "column": ..., ` (no position parts when unknown).
std::string Opening(const VDiagnostic& where)
{
    // The object is left open after a comma, so the caller must add at least one member.
    std::string json = "{\"file\": " + JsonString(where.file) + ", ";
    if (where.line > 0) json += "\"line\": " + std::to_string(where.line) + ", ";
    if (where.column > 0) json += "\"column\": " + std::to_string(where.column) + ", ";
    return json;
}

} // namespace

std::string DiagnosticJson(const VDiagnostic& diagnostic, const char* pKind)
{
    return Opening(diagnostic) + "\"kind\": " + JsonString(pKind) + ", \"message\": " + JsonString(diagnostic.message) +
           "}";
}

std::string FindingJson(const NRoMDX30Writer::VFinding& finding, const VDiagnostic& where)
{
    // The library's object without a file starts with "{": ours continues it.
    return Opening(where) + NRoMDX30Writer::FindingToJson(finding, std::string()).substr(1);
}

std::string ReportJsonArray(const std::vector<std::string>& entries)
{
    std::string json = "[\n";
    // The last entry gets no comma, which JSON forbids there; no entries give "[\n]\n".
    for (std::size_t n = 0; n < entries.size(); ++n) json += "  " + entries[n] + (n + 1 < entries.size() ? ",\n" : "\n");
    return json + "]\n";
}

} // namespace NMdx40To30
