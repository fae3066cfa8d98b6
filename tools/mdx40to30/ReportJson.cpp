#include "ReportJson.h"

#include "RoMDX30Writer/DowngradeReport.h"

#include <cstdio>

namespace NMdx40To30 {

namespace {

// `{"file": ..., "line": ..., "column": ..., ` (no position parts when unknown).
std::string Opening(const VDiagnostic& where)
{
    std::string json = "{\"file\": " + JsonString(where.file) + ", ";
    if (where.line > 0) json += "\"line\": " + std::to_string(where.line) + ", ";
    if (where.column > 0) json += "\"column\": " + std::to_string(where.column) + ", ";
    return json;
}

} // namespace

std::string JsonString(const std::string& text)
{
    std::string json = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': json += "\\\""; break;
        case '\\': json += "\\\\"; break;
        case '\n': json += "\\n"; break;
        case '\r': json += "\\r"; break;
        case '\t': json += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned int>(static_cast<unsigned char>(c)));
                json += escape;
            } else {
                json += c;
            }
        }
    }
    return json + "\"";
}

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
    for (std::size_t n = 0; n < entries.size(); ++n) json += "  " + entries[n] + (n + 1 < entries.size() ? ",\n" : "\n");
    return json + "]\n";
}

} // namespace NMdx40To30
