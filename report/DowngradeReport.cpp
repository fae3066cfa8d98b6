// This unit defines exported names (see RoMDX30WriterExport.h).
#define ROMDX30WRITER_DEFINING_EXPORTS
#include "RoMDX30Writer/DowngradeReport.h"

#include "report/VDowngradeObserver.h"
#include "textout/JsonString.h"

namespace NRoMDX30Writer {

// The observer fills the vector it is handed, so the vector is created first and outlives the
// observer.
std::vector<VFinding> CheckDowngrade(const NMDX40::VMdx& model)
{
    std::vector<VFinding> findings;
    NReport::VDowngradeObserver(findings).Run(model);
    return findings;
}

// Like the overload above, but at most nMaxKept findings are stored. With 500 findings and a limit
// of 100, the caller gets 100 in check.findings and 400 in nNotKept.
VDowngradeCheck CheckDowngrade(const NMDX40::VMdx& model, std::size_t nMaxKept)
{
    VDowngradeCheck check;
    NReport::VDowngradeObserver observer(check.findings, nMaxKept);
    observer.Run(model);
    // Read after Run, which sets the count back to zero when it starts and may still raise it in
    // its last step.
    check.nNotKept = observer.NotKept();
    return check;
}

// The names are string literals, so the pointer stays valid for the whole program. FindingToJson
// writes them as the "kind" value, so changing one changes the JSON that readers see. A value
// outside the listed enumerators falls through to "unknown".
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

// A file name can be any bytes: each byte that is no part of a UTF-8
// character becomes "\ufffd", so the escape (a U+FFFD of the input stays
// raw) shows where a byte was replaced.
constexpr NJson::VStringStyle kReportStyle = {"\\ufffd", false};

void AppendJsonString(std::string& json, const std::string& text)
{
    NJson::AppendString(json, text, kReportStyle);
}

} // namespace

// The result includes the surrounding quotes, so it can be put into JSON as a value without
// further quoting.
std::string JsonString(const std::string& text)
{
    std::string json;
    AppendJsonString(json, text);
    return json;
}

// An empty file name leaves the "file" member out altogether. Its comma is added in the same
// branch, which works because "kind" always follows.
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

// Gives an array with one object per line and a newline at the end. The objects carry no "file"
// member, because an empty name is passed on.
std::string FindingsToJson(const std::vector<VFinding>& findings)
{
    if (findings.empty()) return "[]\n";
    std::string json = "[\n";
    for (std::size_t n = 0; n < findings.size(); ++n) {
        json += "  " + FindingToJson(findings[n], std::string());
        // JSON allows no comma after the last item: with two findings, n = 0 gives 1 < 2 and a
        // comma, n = 1 gives 2 < 2 and none.
        json += n + 1 < findings.size() ? ",\n" : "\n";
    }
    json += "]\n";
    return json;
}

} // namespace NRoMDX30Writer
