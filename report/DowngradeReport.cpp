// This unit defines exported names (see RoMDX30WriterExport.h).
#define ROMDX30WRITER_DEFINING_EXPORTS
#include "RoMDX30Writer/DowngradeReport.h"

#include "report/VDowngradeObserver.h"

#include <cstdio>

namespace NRoMDX30Writer {

std::vector<VFinding> CheckDowngrade(const NMDX40::VMdx& model)
{
    std::vector<VFinding> findings;
    NReport::VDowngradeObserver(findings).Run(model);
    return findings;
}

const char* FindingKindName(FindingKind kind)
{
    switch (kind) {
    case FindingKind::CommentDropped: return "comment-dropped";
    case FindingKind::ProcessingInstructionsDropped: return "processing-instructions-dropped";
    case FindingKind::ServiceParametersDropped: return "service-parameters-dropped";
    case FindingKind::RangesAndUncontrollableValuesDropped: return "ranges-and-uncontrollable-values-dropped";
    case FindingKind::FixedByteListDropped: return "fixed-byte-list-dropped";
    case FindingKind::SubfunctionNameOrNumberDropped: return "subfunction-name-or-number-dropped";
    case FindingKind::EmptyElementDropped: return "empty-element-dropped";
    case FindingKind::AttributeDropped: return "attribute-dropped";
    case FindingKind::InvalidValueDropped: return "invalid-value-dropped";
    case FindingKind::DanglingReference: return "dangling-reference";
    case FindingKind::DuplicateId: return "duplicate-id";
    case FindingKind::MandatoryMemberMissing: return "mandatory-member-missing";
    case FindingKind::VersionMismatch: return "version-mismatch";
    }
    return "unknown";
}

std::string FormatFindingLine(const std::string& file, const VFinding& finding)
{
    return file + ": warning: " + finding.path + ": " + finding.message;
}

namespace {

// A JSON string. The texts are UTF-8 already, which JSON takes as it is; only
// the quote, the backslash and the controls need escapes.
void AppendJsonString(std::string& json, const std::string& text)
{
    json += '"';
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"': json += "\\\""; break;
        case '\\': json += "\\\\"; break;
        case '\n': json += "\\n"; break;
        case '\r': json += "\\r"; break;
        case '\t': json += "\\t"; break;
        default:
            if (byte < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned int>(byte));
                json += escape;
            } else {
                json += c;
            }
        }
    }
    json += '"';
}

} // namespace

std::string FindingToJson(const VFinding& finding, const std::string& file)
{
    std::string json = "{";
    if (!file.empty()) {
        json += "\"file\": ";
        AppendJsonString(json, file);
        json += ", ";
    }
    json += "\"kind\": ";
    AppendJsonString(json, FindingKindName(finding.kind));
    json += ", \"path\": ";
    AppendJsonString(json, finding.path);
    json += ", \"message\": ";
    AppendJsonString(json, finding.message);
    json += "}";
    return json;
}

std::string FindingsToJson(const std::vector<VFinding>& findings)
{
    if (findings.empty()) return "[]\n";
    std::string json = "[\n";
    for (std::size_t n = 0; n < findings.size(); ++n) {
        json += "  " + FindingToJson(findings[n], std::string());
        json += n + 1 < findings.size() ? ",\n" : "\n";
    }
    json += "]\n";
    return json;
}

} // namespace NRoMDX30Writer
