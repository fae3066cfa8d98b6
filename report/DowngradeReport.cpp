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

// The length of the UTF-8 character that starts at `i`, or 0 where the bytes
// there are none: a stray continuation byte, a cut sequence, an overlong form,
// a surrogate or a value past U+10FFFF.
std::size_t Utf8CharacterLength(const std::string& text, std::size_t i)
{
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) { length = 2; code = lead & 0x1Fu; minimum = 0x80; }
    else if ((lead & 0xF0) == 0xE0) { length = 3; code = lead & 0x0Fu; minimum = 0x800; }
    else if ((lead & 0xF8) == 0xF0) { length = 4; code = lead & 0x07u; minimum = 0x10000; }
    else return 0;
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3Fu);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

// A JSON string. The texts are meant to be UTF-8, which JSON takes as it is;
// the quote, the backslash and the controls need escapes. A file name can be
// any bytes, so each byte that is no part of a UTF-8 character becomes
// "\ufffd": the text stays valid JSON, and the escape (a U+FFFD of the input
// stays raw) shows where a byte was replaced.
void AppendJsonString(std::string& json, const std::string& text)
{
    json += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            const std::size_t length = Utf8CharacterLength(text, i);
            if (length == 0) {
                json += "\\ufffd";
                ++i;
            } else {
                json.append(text, i, length);
                i += length;
            }
            continue;
        }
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
        ++i;
    }
    json += '"';
}

} // namespace

std::string JsonString(const std::string& text)
{
    std::string json;
    AppendJsonString(json, text);
    return json;
}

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
