/*
 * Counts the objects of a model by schema class and prints the result as text or as JSON.
 * Summarize makes one pass over the index to fill a count per class, then looks up each entry of
 * CountedKinds by element name and, where the entry names a member, makes another pass to break
 * the count down by that member's value. The ECU and specification texts come from the root
 * through FirstPart and TextOf, which pass "not there" along as null and as an empty string. Both
 * writers work from the finished VSummary and go back to the model just for the ID list.
 */
#include "Summary.h"

#include "MemberValues.h"
#include "ShownName.h"
#include "TextUtf8.h"

#include "RoMDX40Model/VMdxSchema.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <ostream>

namespace NMdx40Tool {

namespace {

using NMDX40::VMdxClassInfo;
using NMDX40::VMdxElement;
using NMDX40::VMdxMemberInfo;
using NMDX40::VMdxMemberKind;
using NMDX40::VMdxSchema;

// The first object named `pName` among the parts of `pOwner`: a child, or a
// member of one of its collections. Null when there is none.
const VMdxElement* FirstPart(const VMdxElement* pOwner, const char* pName)
{
    // A null owner gives null, so lookups can be chained unchecked: for a root without
    // ADMINISTRATION, the ECU name, short name and document all come out empty.
    if (!pOwner) return nullptr;
    const VMdxSchema& schema = VMdxSchema::Instance();
    for (const VMdxMemberInfo& member : schema.Of(pOwner->GetMdxTag()).members) {
        // Members of other kinds hold plain values, so they are passed over before pGetPart is
        // used.
        if (member.kind != VMdxMemberKind::Child && member.kind != VMdxMemberKind::Choice &&
            member.kind != VMdxMemberKind::Collection)
            continue;
        if (!member.IsPresent(*pOwner)) continue;
        const VMdxElement& part = *member.pGetPart(*pOwner);
        const VMdxClassInfo& info = schema.Of(part.GetMdxTag());
        // The name compared is that of the part's own class, not of the member that holds it, so
        // for a choice it is the element actually chosen that counts.
        if (!info.IsCollection()) {
            if (info.xmlName == pName) return &part;
        } else if (info.shape == NMDX40::VMdxClassShape::Collection) {
            // The search goes one level into a collection: its entries are compared, but not the
            // parts of those entries.
            for (std::size_t n = 0; n < info.pCount(part); ++n) {
                const VMdxElement* pMember = info.pAt(part, n);
                if (schema.Of(pMember->GetMdxTag()).xmlName == pName) return pMember;
            }
        }
    }
    return nullptr;
}

// The text member `pMember` ("" for the element's own text) of `pElement`;
// empty when either is not there.
std::string TextOf(const VMdxElement* pElement, const char* pMember)
{
    if (!pElement) return "";
    // FindMember gives -1 for an unknown name, which must be ruled out before the cast to an index
    // below.
    const int nMember = FindMember(pElement->GetMdxTag(), pMember);
    if (nMember < 0) return "";
    const VMdxMemberInfo& member = VMdxSchema::Instance().Of(pElement->GetMdxTag()).members[static_cast<std::size_t>(nMember)];
    if (member.kind != VMdxMemberKind::Text || !member.IsPresent(*pElement)) return "";
    return NTools::Utf8FromWide(member.pGetText(*pElement));
}

// The text for one value of a breakdown: an enumeration's own name, or else hexadecimal with at
// least two digits, so 34 becomes "0x22" and 61831 "0xF187". An enumeration value past the end of
// its table also falls through to hexadecimal, which keeps pTexts from being read out of range.
std::string ByText(const VMdxMemberInfo& member, unsigned int value)
{
    if (member.kind == VMdxMemberKind::Enum && value < member.pEnum->nCount)
        return NTools::Utf8FromWide(member.pEnum->pTexts[value]);
    char text[16];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

// Three forms: the bare count without a breakdown, "3: 0x10 0x22 (2x)" for numbers, and "3
// (MEASUREMENT 3)" for named values.
std::string KindCountText(const VKindCount& kind)
{
    std::string text = std::to_string(kind.nCount);
    if (kind.by.empty()) return text;
    // The first entry decides the form of the whole list. Entries are in order of value, so if the
    // first enumeration value is already past the named ones, the rest are too.
    const bool numbers = kind.by.front().text.rfind("0x", 0) == 0;
    text += numbers ? ":" : " (";
    for (std::size_t n = 0; n < kind.by.size(); ++n) {
        const VValueCount& value = kind.by[n];
        if (numbers) {
            // Numbers are identifiers: listed, with a count only where one stands twice.
            text += ' ' + value.text;
            if (value.nCount > 1) text += " (" + std::to_string(value.nCount) + "x)";
        } else {
            text += (n ? ", " : "") + value.text + ' ' + std::to_string(value.nCount);
        }
    }
    if (!numbers) text += ')';
    return text;
}

// Writes one row with its value starting at column 20. The resize also cuts, so with the two
// leading blanks a label may have at most 17 characters if a blank is to remain before the value.
void Line(std::ostream& out, const char* pLabel, const std::string& value)
{
    std::string line = "  ";
    line += pLabel;
    line.resize(20, ' ');
    out << line << value << '\n';
}

} // namespace

// The order here is the order of the output. The list is static because each VKindCount keeps a
// pointer to its entry, which must outlive the summary.
const std::vector<VKindSpec>& CountedKinds()
{
    static const std::vector<VKindSpec> kinds{
        {"sessions", "SESSION", nullptr},
        {"security levels", "SECURITY_LEVEL", nullptr},
        {"services", "SERVICE", "NUMBER"},
        {"DIDs", "DID", "DID_TYPE"},
        {"routines", "ROUTINE", nullptr},
        {"memory areas", "MEMORY_AREA", nullptr},
        {"DTCs", "DTC", nullptr},
        {"procedures", "PROCEDURE", nullptr},
        {"notes", "NOTE", nullptr},
        {"dependencies", "DEPENDENCY", nullptr},
    };
    return kinds;
}

VSummary Summarize(const VModelIndex& model)
{
    const VMdxSchema& schema = VMdxSchema::Instance();
    VSummary summary;
    summary.nObjects = model.Count();
    // The class tag serves as the index, so this relies on tags running from 0 to below the number
    // of classes.
    std::vector<std::size_t> perTag(schema.Classes().size(), 0);
    for (const VObject& object : model.Objects()) {
        ++perTag[static_cast<std::size_t>(object.tag)];
        summary.nWithId += object.pId != nullptr;
    }
    for (const VKindSpec& spec : CountedKinds()) {
        VKindCount kind;
        kind.pSpec = &spec;
        // An element name the schema does not know leaves the count at 0, but the kind is still
        // listed.
        const VMdxClassInfo* pInfo = schema.FindByXmlName(spec.pElement);
        if (pInfo) kind.nCount = perTag[static_cast<std::size_t>(pInfo->tag)];
        const int nBy = pInfo && spec.pBy ? FindMember(pInfo->tag, spec.pBy) : -1;
        if (nBy >= 0 && kind.nCount > 0) {
            const VMdxMemberInfo& member = pInfo->members[static_cast<std::size_t>(nBy)];
            std::map<unsigned int, std::size_t> counts;
            // An object without the member is counted under value 0, so the counts of a breakdown
            // add up to nCount. The map puts the values in ascending order, which KindCountText
            // relies on.
            for (const VObject& object : model.Objects())
                if (object.tag == pInfo->tag) ++counts[member.IsPresent(*object.pElement) ? member.pGetUInt(*object.pElement) : 0];
            for (const auto& [value, nCount] : counts) kind.by.push_back(VValueCount{value, ByText(member, value), nCount});
        }
        summary.kinds.push_back(kind);
    }
    // Without objects there is no root at index 0 to read; the kinds are already in place with
    // count 0 and the texts stay empty.
    if (model.Count() == 0) return summary;
    const VMdxElement* pRoot = model.At(0).pElement;
    const VMdxElement* pAdministration = FirstPart(pRoot, "ADMINISTRATION");
    summary.version = TextOf(pRoot, "VERSION");
    summary.ecuName = TextOf(FirstPart(pAdministration, "ECU_NAME"), "");
    summary.shortName = TextOf(FirstPart(pAdministration, "SHORT_NAME"), "");
    const VMdxElement* pDocument = FirstPart(pAdministration, "DOCUMENT");
    summary.specification = TextOf(pDocument, "NAME");
    summary.specificationVersion = TextOf(pDocument, "VERSION");
    return summary;
}

void WriteSummaryText(std::ostream& out, const std::string& file, const VSummary& summary, const VModelIndex& model,
                      bool ids)
{
    out << NTools::ShownName(file) << '\n';
    std::string ecu = summary.ecuName.empty() ? "(none)" : summary.ecuName;
    if (!summary.shortName.empty()) ecu += " (" + summary.shortName + ")";
    Line(out, "ECU", ecu);
    Line(out, "MDX version", summary.version.empty() ? "(none)" : summary.version);
    std::string specification = summary.specification.empty() ? "(none)" : summary.specification;
    if (!summary.specificationVersion.empty()) specification += ", version " + summary.specificationVersion;
    Line(out, "specification", specification);
    for (const VKindCount& kind : summary.kinds) Line(out, kind.pSpec->pLabel, KindCountText(kind));
    Line(out, "objects", std::to_string(summary.nObjects) + ", " + std::to_string(summary.nWithId) + " with an ID");
    if (!ids) return;
    // Columns as wide as their widest entry, so that the paths line up.
    std::size_t nIdWidth = 0, nKindWidth = 0;
    // Filled in index order and read back by nText in the second loop, so both loops must skip the
    // same objects.
    std::vector<std::string> idTexts;
    for (std::uint32_t n = 0; n < model.Count(); ++n) {
        if (!model.At(n).pId) continue;
        idTexts.push_back(NTools::Utf8FromWide(model.At(n).Id()));
        nIdWidth = std::max(nIdWidth, idTexts.back().size());
        nKindWidth = std::max(nKindWidth, model.Kind(n).size());
    }
    out << "  IDs:\n";
    std::size_t nText = 0;
    for (std::uint32_t n = 0; n < model.Count(); ++n) {
        if (!model.At(n).pId) continue;
        std::string line = "    " + idTexts[nText++];
        // Four blanks of indent, the widest ID and a gap of two: with IDs up to 10 long the kind
        // starts at column 16, and with kinds up to 7 long the path starts at column 25.
        line.resize(4 + nIdWidth + 2, ' ');
        line += model.Kind(n);
        line.resize(4 + nIdWidth + 2 + nKindWidth + 2, ' ');
        out << line << model.Path(n) << '\n';
    }
}

void WriteSummaryJson(std::ostream& out, const std::string& file, const VSummary& summary, const VModelIndex& model,
                      bool ids, const std::string& indent)
{
    const auto textOrNull = [](const std::string& text) { return text.empty() ? std::string("null") : Quoted(text); };
    const std::string in = indent + "  ";
    out << "{\n";
    out << in << "\"file\": " << Quoted(file) << ",\n";
    out << in << "\"ecu\": " << textOrNull(summary.ecuName) << ",\n";
    out << in << "\"shortName\": " << textOrNull(summary.shortName) << ",\n";
    out << in << "\"version\": " << textOrNull(summary.version) << ",\n";
    out << in << "\"specification\": ";
    // Null stands for no document text at all; if just one of name and version is there, the
    // object is written with null for the other.
    if (summary.specification.empty() && summary.specificationVersion.empty())
        out << "null,\n";
    else
        out << "{\"name\": " << textOrNull(summary.specification) << ", \"version\": "
            << textOrNull(summary.specificationVersion) << "},\n";
    out << in << "\"kinds\": [\n";
    for (std::size_t k = 0; k < summary.kinds.size(); ++k) {
        const VKindCount& kind = summary.kinds[k];
        out << in << "  {\"kind\": " << Quoted(kind.pSpec->pLabel) << ", \"element\": " << Quoted(kind.pSpec->pElement)
            << ", \"count\": " << kind.nCount;
        // The keys "by" and "values" depend on the kind alone, so a kind with a breakdown but no
        // objects still gets an empty "values" array.
        if (kind.pSpec->pBy) {
            out << ", \"by\": " << Quoted(kind.pSpec->pBy) << ", \"values\": [";
            for (std::size_t n = 0; n < kind.by.size(); ++n)
                out << (n ? ", " : "") << "{\"value\": " << kind.by[n].value << ", \"text\": " << Quoted(kind.by[n].text)
                    << ", \"count\": " << kind.by[n].nCount << "}";
            out << "]";
        }
        out << "}" << (k + 1 < summary.kinds.size() ? ",\n" : "\n");
    }
    out << in << "],\n";
    out << in << "\"objects\": " << summary.nObjects << ",\n";
    // No comma or line end yet: the ID list, when asked for, supplies the comma itself.
    out << in << "\"objectsWithId\": " << summary.nWithId;
    if (ids) {
        out << ",\n" << in << "\"ids\": [";
        bool first = true;
        for (std::uint32_t n = 0; n < model.Count(); ++n) {
            if (!model.At(n).pId) continue;
            out << (first ? "\n" : ",\n") << in << "  {\"id\": " << Quoted(NTools::Utf8FromWide(model.At(n).Id()))
                << ", \"kind\": " << Quoted(model.Kind(n)) << ", \"path\": " << Quoted(model.Path(n)) << "}";
            first = false;
        }
        // `first` is still set when no object had an ID, and the array then closes on the same
        // line as "[]".
        out << (first ? "]" : "\n" + in + "]");
    }
    out << "\n" << indent << "}";
}

} // namespace NMdx40Tool
