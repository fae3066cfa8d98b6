#include "MdxFormatDescription.h"

#include "RoMDX40Model/VMdxSchema.h"

#include <cstddef>
#include <string>
#include <vector>

namespace NMdxFormat {

using NMDX40::VMdxClassInfo;
using NMDX40::VMdxClassShape;
using NMDX40::VMdxForm;
using NMDX40::VMdxMemberInfo;
using NMDX40::VMdxMemberKind;
using NMDX40::VMdxSchema;

const char* const kTablesBegin = "<!-- member tables: generated from the def tables, see \"Member tables\" above -->";
const char* const kTablesEnd = "<!-- end of the member tables -->";

namespace {

// The number texts the reader takes (white space around them is trimmed).
const char kUIntPattern[] = "\\s*(0[xX][0-9a-fA-F]+|[0-9]+)\\s*";
const char kIntPattern[] = "\\s*-?(0[xX][0-9a-fA-F]+|[0-9]+)\\s*";
const char kDoublePattern[] = "\\s*-?(([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+\\-]?[0-9]+)?|[Ii][Nn][Ff]([Ii][Nn][Ii][Tt][Yy])?"
                              "|[Nn][Aa][Nn](\\([0-9A-Za-z_]*\\))?)\\s*";

std::string Narrow(const wchar_t* pText)
{
    std::string text;
    for (; *pText; ++pText) text += static_cast<char>(*pText);
    return text;
}

std::vector<const VMdxClassInfo*> ClassesWithElements(bool (*pAccepts)(NMDX40::VMdxTagEnum))
{
    std::vector<const VMdxClassInfo*> found;
    for (const VMdxClassInfo& info : VMdxSchema::Instance().Classes())
        if (!info.xmlName.empty() && pAccepts(info.tag)) found.push_back(&info);
    return found;
}

bool IsValueKind(VMdxMemberKind kind)
{
    return kind == VMdxMemberKind::Text || kind == VMdxMemberKind::UInt || kind == VMdxMemberKind::Int ||
           kind == VMdxMemberKind::Double || kind == VMdxMemberKind::Enum;
}

std::string MembersDefine(const VMdxClassInfo& collection) { return std::string(collection.pClassName) + ".members"; }

// Lines of RELAX NG, indented by their nesting.
class VRng {
public:
    explicit VRng(bool strict) : mStrict(strict) {}

    void Line(const std::string& text) { mOut += std::string(2 * mnDepth, ' ') + text + "\n"; }
    void Open(const std::string& tag) { Line("<" + tag + ">"), ++mnDepth; }
    void Close(const std::string& name) { --mnDepth, Line("</" + name + ">"); }
    const std::string& Text() const { return mOut; }

    // mayBeEmpty: an element's own text, which lenient reading takes empty.
    void Value(const VMdxMemberInfo& member, bool mayBeEmpty = false)
    {
        switch (member.kind) {
        case VMdxMemberKind::UInt: return Pattern(kUIntPattern, mayBeEmpty);
        case VMdxMemberKind::Int: return Pattern(kIntPattern, mayBeEmpty);
        case VMdxMemberKind::Double: return Pattern(kDoublePattern, mayBeEmpty);
        case VMdxMemberKind::Enum:
            Open("choice");
            for (unsigned int i = 0; i < member.pEnum->nCount; ++i) Line("<value>" + Narrow(member.pEnum->pTexts[i]) + "</value>");
            if (mayBeEmpty) Line("<value></value>");
            return Close("choice");
        default: return Line("<text/>");
        }
    }

    // The pattern of one member inside its owner's element; nothing for the
    // element's own text and for the second bound of a range.
    void Member(const VMdxClassInfo& owner, std::size_t nIndex)
    {
        const VMdxMemberInfo& member = owner.members[nIndex];
        if (IsValueKind(member.kind) && member.form == VMdxForm::Text) return;
        const bool pair = mStrict && member.nPartner >= 0;
        if (pair && static_cast<std::size_t>(member.nPartner) < nIndex) return;
        const bool optional = member.optional || !mStrict || member.kind == VMdxMemberKind::Child ||
                              member.kind == VMdxMemberKind::Choice;
        if (optional) Open("optional");
        if (pair) {
            // A range: both bounds or neither.
            Open("interleave");
            ValueElement(member);
            ValueElement(owner.members[static_cast<std::size_t>(member.nPartner)]);
            Close("interleave");
        } else if (IsValueKind(member.kind)) {
            if (member.form == VMdxForm::Attribute) {
                Open("attribute name=\"" + std::string(member.pXmlName) + "\"");
                Value(member);
                Close("attribute");
            } else {
                ValueElement(member);
            }
        } else if (member.kind == VMdxMemberKind::Child) {
            Line("<ref name=\"" + std::string(member.pPart->pClassName) + "\"/>");
        } else if (member.kind == VMdxMemberKind::Choice) {
            Open("choice");
            for (const VMdxClassInfo* pAlternative : ClassesWithElements(member.pAccepts))
                Line("<ref name=\"" + std::string(pAlternative->pClassName) + "\"/>");
            Close("choice");
        } else if (member.kind == VMdxMemberKind::Collection) {
            if (*member.pXmlName) Open("element name=\"" + std::string(member.pXmlName) + "\"");
            Line("<ref name=\"" + MembersDefine(*member.pPart) + "\"/>");
            if (*member.pXmlName) Close("element");
        } else if (member.kind == VMdxMemberKind::Strings) {
            if (*member.pXmlName) Open("element name=\"" + std::string(member.pXmlName) + "\"");
            Open("zeroOrMore");
            Line("<element name=\"" + std::string(member.pEntryName) + "\"><text/></element>");
            Close("zeroOrMore");
            if (*member.pXmlName) Close("element");
        }
        if (optional) Close("optional");
    }

    void Object(const VMdxClassInfo& info)
    {
        Open("define name=\"" + std::string(info.pClassName) + "\"");
        Open("element name=\"" + info.xmlName + "\"");
        const VMdxMemberInfo* pText = nullptr;
        std::size_t nPatterns = 0;
        for (const VMdxMemberInfo& member : info.members) {
            if (IsValueKind(member.kind) && member.form == VMdxForm::Text) pText = &member;
            else if (!mStrict || member.nPartner < 0 || member.nPartner > &member - info.members.data()) ++nPatterns;
        }
        if (pText) {
            // Attributes and the text: no child elements.
            for (std::size_t i = 0; i < info.members.size(); ++i) Member(info, i);
            Value(*pText, !mStrict);
        } else if (nPatterns == 0) {
            Line("<empty/>");
        } else {
            if (nPatterns > 1) Open("interleave");
            for (std::size_t i = 0; i < info.members.size(); ++i) Member(info, i);
            if (nPatterns > 1) Close("interleave");
        }
        Close("element");
        Close("define");
    }

    void Collection(const VMdxClassInfo& info)
    {
        Open("define name=\"" + MembersDefine(info) + "\"");
        Open("zeroOrMore");
        if (info.shape == VMdxClassShape::TextCollection) {
            Line("<element name=\"" + std::string(info.pEntryName) + "\"><text/></element>");
        } else {
            const std::vector<const VMdxClassInfo*> members = ClassesWithElements(info.pAccepts);
            if (members.size() > 1) Open("choice");
            for (const VMdxClassInfo* pMember : members) Line("<ref name=\"" + std::string(pMember->pClassName) + "\"/>");
            if (members.size() > 1) Close("choice");
        }
        Close("zeroOrMore");
        Close("define");
        if (info.xmlName.empty()) return;
        // A collection that is itself a choice alternative has an element of its own.
        Open("define name=\"" + std::string(info.pClassName) + "\"");
        Open("element name=\"" + info.xmlName + "\"");
        Line("<ref name=\"" + MembersDefine(info) + "\"/>");
        Close("element");
        Close("define");
    }

private:
    void Pattern(const char* pPattern, bool mayBeEmpty)
    {
        const std::string pattern = mayBeEmpty ? "(" + std::string(pPattern) + ")|\\s*" : std::string(pPattern);
        Line("<data type=\"string\"><param name=\"pattern\">" + pattern + "</param></data>");
    }
    void ValueElement(const VMdxMemberInfo& member)
    {
        Open("element name=\"" + std::string(member.pXmlName) + "\"");
        Value(member);
        Close("element");
    }

    bool mStrict;
    std::string mOut;
    std::size_t mnDepth = 0;
};

// A table cell: '|' would end it.
std::string Cell(const std::string& text)
{
    std::string cell;
    for (char c : text) cell += c == '|' ? std::string("\\|") : std::string(1, c);
    return cell;
}

std::string Names(const std::vector<const VMdxClassInfo*>& classes, const char* pSeparator)
{
    std::string names;
    for (const VMdxClassInfo* pInfo : classes) names += (names.empty() ? "" : pSeparator) + ("`" + pInfo->xmlName + "`");
    return names;
}

std::string TypeName(const VMdxMemberInfo& member)
{
    switch (member.kind) {
    case VMdxMemberKind::Text: return "text";
    case VMdxMemberKind::UInt: return "unsigned (decimal or 0x hexadecimal)";
    case VMdxMemberKind::Int: return "integer (decimal or 0x hexadecimal)";
    case VMdxMemberKind::Double: return "number";
    case VMdxMemberKind::Enum: return std::string("enumeration ") + member.pEnum->pName;
    default: return "";
    }
}

void MemberRow(std::string& out, const VMdxClassInfo& owner, const VMdxMemberInfo& member)
{
    std::string name, where, type, mandatory = member.optional ? "no" : "yes", texts;
    if (member.nPartner >= 0) mandatory = std::string("with `") + owner.members[static_cast<std::size_t>(member.nPartner)].pXmlName + "`";
    switch (member.kind) {
    case VMdxMemberKind::Child:
        name = "`" + member.pPart->xmlName + "`";
        where = "child element";
        type = "object";
        mandatory = "no";
        break;
    case VMdxMemberKind::Choice:
        name = Names(ClassesWithElements(member.pAccepts), " | ");
        where = "child element, one of";
        type = "object";
        mandatory = "no";
        break;
    case VMdxMemberKind::Collection:
        if (*member.pXmlName) {
            name = std::string("`") + member.pXmlName + "`";
            where = "wrapper element";
        } else {
            mandatory = "no (may be none)";
            where = "child elements, any number";
        }
        if (member.pPart->shape == VMdxClassShape::TextCollection) {
            if (!*member.pXmlName) name = std::string("`") + member.pPart->pEntryName + "`";
            type = std::string("texts, each in `") + member.pPart->pEntryName + "`";
        } else {
            const std::vector<const VMdxClassInfo*> members = ClassesWithElements(member.pPart->pAccepts);
            if (!*member.pXmlName) name = Names(members, " | ");
            type = *member.pXmlName ? "objects: " + Names(members, ", ") : "objects";
        }
        break;
    case VMdxMemberKind::Strings:
        if (*member.pXmlName) {
            name = std::string("`") + member.pXmlName + "`";
            where = "wrapper element";
        } else {
            name = std::string("`") + member.pEntryName + "`";
            where = "child elements, any number";
            mandatory = "no (may be none)";
        }
        type = std::string("texts, each in `") + member.pEntryName + "`";
        break;
    default:
        name = member.form == VMdxForm::Text ? "(its text)" : std::string("`") + member.pXmlName + "`";
        where = member.form == VMdxForm::Attribute ? "attribute" : member.form == VMdxForm::Element ? "child element" : "element text";
        type = TypeName(member);
        if (member.kind == VMdxMemberKind::Enum) texts = member.pEnum->ListTexts();
        if (member.kind == VMdxMemberKind::Text && member.form == VMdxForm::Text) mandatory = "yes (may be empty)";
        break;
    }
    out += "| " + Cell(name) + " | " + where + " | " + Cell(type) + " | " + mandatory + " | " + texts + " |\n";
}

} // namespace

std::string RelaxNgSchema(bool strict)
{
    VRng rng(strict);
    rng.Line("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    rng.Line(strict ? "<!-- The MDX 4.0 input format as strict reading takes it (mandatory members present), generated from"
                    : "<!-- The MDX 4.0 input format as reading takes it (mandatory members may be missing), generated from");
    rng.Line("     the model's def tables by mdx40-schema: do not edit. docs/mdx40-format.md describes it. -->");
    rng.Open("grammar xmlns=\"http://relaxng.org/ns/structure/1.0\" xmlns:xlink=\"http://www.w3.org/1999/xlink\"\n"
             "         datatypeLibrary=\"http://www.w3.org/2001/XMLSchema-datatypes\"");
    rng.Open("start");
    rng.Line("<ref name=\"VMdx\"/>");
    rng.Close("start");
    for (const VMdxClassInfo& info : VMdxSchema::Instance().Classes()) {
        if (info.IsCollection()) rng.Collection(info);
        else rng.Object(info);
    }
    rng.Close("grammar");
    return rng.Text();
}

std::string MemberTables()
{
    std::string out;
    for (const VMdxClassInfo& info : VMdxSchema::Instance().Classes()) {
        if (info.xmlName.empty()) continue;
        out += "\n#### " + info.xmlName + "\n\n`" + info.pClassName + "`";
        if (info.IsCollection()) {
            out += ", a collection: any number of " + Names(ClassesWithElements(info.pAccepts), ", ") + ".\n";
            continue;
        }
        out += "\n\n| Member | In XML | Type | Mandatory | Texts |\n|---|---|---|---|---|\n";
        if (info.members.empty()) out += "| (none) | | | | |\n";
        for (const VMdxMemberInfo& member : info.members) MemberRow(out, info, member);
    }
    return out;
}

bool ReplaceMemberTables(std::string& document, const std::string& tables)
{
    const std::size_t nBegin = document.find(kTablesBegin);
    const std::size_t nEnd = document.find(kTablesEnd);
    if (nBegin == std::string::npos || nEnd == std::string::npos || nEnd < nBegin) return false;
    const std::size_t nFrom = nBegin + std::string(kTablesBegin).size();
    document.replace(nFrom, nEnd - nFrom, "\n" + tables + "\n");
    return true;
}

} // namespace NMdxFormat
