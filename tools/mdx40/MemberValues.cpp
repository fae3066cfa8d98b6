/*
 * Compares, prints and hashes the values an element holds itself, driven by the schema's member
 * table instead of code per class. FormOf sorts a member into the few ways a value can be held,
 * and the other functions switch on that form; members that hold objects are passed over.
 * DiffMembers reports what differs between two elements, while ValuesHashBut and SameValuesBut
 * work as a pair, the hash to find candidates and the comparison to confirm them. A member is
 * named throughout by its index in the schema's list for the element's tag.
 */
#include "MemberValues.h"

#include "TextUtf8.h"
#include "Mdx40Common.h"

#include "textout/JsonString.h"

#include "RoMDX40Model/VMdxSchema.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>

namespace NMdx40Tool {

namespace {

using NMDX40::VMdxClassShape;
using NMDX40::VMdxElement;
using NMDX40::VMdxMemberInfo;
using NMDX40::VMdxMemberKind;
using NMDX40::VMdxSchema;

// How a member holds its value; None for members that hold objects.
enum class VValueForm { None, Text, UInt, Int, Double, Enum, Strings, Texts, Presence };

// Any kind without a case here is treated as holding objects and takes no part in comparing,
// printing or hashing.
VValueForm FormOf(const VMdxMemberInfo& member)
{
    switch (member.kind) {
    case VMdxMemberKind::Text: return VValueForm::Text;
    case VMdxMemberKind::UInt: return VValueForm::UInt;
    case VMdxMemberKind::Int: return VValueForm::Int;
    case VMdxMemberKind::Double: return VValueForm::Double;
    case VMdxMemberKind::Enum: return VValueForm::Enum;
    case VMdxMemberKind::Strings: return VValueForm::Strings;
    case VMdxMemberKind::Collection:
        // A collection of plain texts counts as a value of its owner, a list of strings like
        // Strings.
        if (member.pPart->shape == VMdxClassShape::TextCollection) return VValueForm::Texts;
        // An empty wrapper is a collection that is there; without a wrapper
        // presence follows the members, which are compared as objects.
        if (member.optional && *member.pXmlName) return VValueForm::Presence;
        return VValueForm::None;
    default:
        return VValueForm::None;
    }
}

// The name shown for a change: the member's own XML name, else the name of its entries where they
// stand without a wrapper, else "text".
std::string MemberName(const VMdxMemberInfo& member)
{
    if (*member.pXmlName) return member.pXmlName;
    if (member.kind == VMdxMemberKind::Strings) return member.pEntryName;
    if (member.kind == VMdxMemberKind::Collection) return member.pPart->pEntryName;
    return "text";
}

// nMember is not checked against the list; it has to come from a walk over the same tag's members
// or from FindMember.
const VMdxMemberInfo& MemberOf(const VMdxElement& element, std::size_t nMember)
{
    return VMdxSchema::Instance().Of(element.GetMdxTag()).members[nMember];
}

// For the forms Strings and Texts alone. It and TextAt hide that the two are stored differently,
// so the callers need one loop for both.
std::size_t TextCount(const VMdxMemberInfo& member, const VMdxElement& element)
{
    if (member.kind == VMdxMemberKind::Strings) return member.pGetStrings(element)->GetCount();
    return member.pPart->pCount(*member.pGetPart(element));
}

const wchar_t* TextAt(const VMdxMemberInfo& member, const VMdxElement& element, std::size_t n)
{
    if (member.kind == VMdxMemberKind::Strings) return member.pGetStrings(element)->GetAt(n).c_str();
    return member.pPart->pTextAt(*member.pGetPart(element), n);
}

bool SameDouble(double a, double b)
{
    // NaNs may differ in their bits and would fail the comparison below.
    if (std::isnan(a) && std::isnan(b)) return true;
    // Bit for bit: -0 and 0 are written differently.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Both elements must have the member, that is, share a tag. Presence is settled first: an absent
// number differs from one that is there and holds zero, and the getters run only when both sides
// are present.
bool SameValue(const VMdxMemberInfo& member, VValueForm form, const VMdxElement& a, const VMdxElement& b)
{
    const bool presentA = member.IsPresent(a);
    if (presentA != member.IsPresent(b)) return false;
    if (!presentA) return true;
    switch (form) {
    case VValueForm::Text: return std::wcscmp(member.pGetText(a), member.pGetText(b)) == 0;
    case VValueForm::UInt:
    case VValueForm::Enum: return member.pGetUInt(a) == member.pGetUInt(b);
    case VValueForm::Int: return member.pGetInt(a) == member.pGetInt(b);
    case VValueForm::Double: return SameDouble(member.pGetDouble(a), member.pGetDouble(b));
    case VValueForm::Strings:
    case VValueForm::Texts: {
        // Lists are compared in order: "a", "b" is not the same as "b", "a".
        const std::size_t nCount = TextCount(member, a);
        if (nCount != TextCount(member, b)) return false;
        for (std::size_t n = 0; n < nCount; ++n)
            if (std::wcscmp(TextAt(member, a, n), TextAt(member, b, n)) != 0) return false;
        return true;
    }
    // For a wrapper, being there is the whole value, and that was found equal above.
    case VValueForm::Presence:
    case VValueForm::None: return true;
    }
    return true;
}

std::string Utf8(const wchar_t* pText) { return NTools::Utf8FromWide(pText); }

// to_chars gives the shortest text that reads back as the same double, with a point in any locale.
// It writes no terminating zero, hence the length taken from result.ptr.
std::string DoubleText(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// A value past the end of the enum's table is shown as its number: 7 with three texts gives "7".
std::string EnumText(const VMdxMemberInfo& member, unsigned int value)
{
    if (value >= member.pEnum->nCount) return std::to_string(value);
    return Utf8(member.pEnum->pTexts[value]);
}

// The entries are quoted as JSON strings, so the same text serves ValueText and ValueJson.
std::string TextsAsList(const VMdxMemberInfo& member, const VMdxElement& element)
{
    std::string list = "[";
    const std::size_t nCount = TextCount(member, element);
    for (std::size_t n = 0; n < nCount; ++n) {
        if (n) list += ", ";
        AppendQuoted(list, Utf8(TextAt(member, element, n)));
    }
    return list + "]";
}

// A comment that is there but empty gives a pair of quotes and so stays apart from "(none)".
std::string CommentText(const VMdxElement* pElement, bool json)
{
    if (!pElement || !pElement->HasComment()) return json ? "null" : "(none)";
    return Quoted(Utf8(pElement->GetComment()));
}

// In JSON the member is a list, so the empty case is an empty list and not null.
std::string InstructionsText(const VMdxElement* pElement, bool json)
{
    if (!pElement || pElement->ProcessingInstructionCollection().IsEmpty()) return json ? "[]" : "(none)";
    std::string list = "[";
    bool first = true;
    for (const NMDX40::VProcessingInstruction& instruction : pElement->ProcessingInstructionCollection()) {
        if (!first) list += ", ";
        first = false;
        std::string text = "<?" + Utf8(instruction.GetName());
        if (*instruction.GetContent()) text += ' ' + Utf8(instruction.GetContent());
        AppendQuoted(list, text + "?>");
    }
    return list + "]";
}

bool SameInstructions(const VMdxElement* pA, const VMdxElement* pB)
{
    // Stands in for an element that is not there, which makes a missing collection equal to one
    // without instructions.
    static const NMDX40::VProcessingInstructionCollection kNone;
    const auto& a = pA ? pA->ProcessingInstructionCollection() : kNone;
    const auto& b = pB ? pB->ProcessingInstructionCollection() : kNone;
    // With the counts equal, one end test is enough for both iterators below.
    if (a.Count() != b.Count()) return false;
    for (auto itA = a.Begin(), itB = b.Begin(); itA != a.End(); ++itA, ++itB)
        if (std::wcscmp(itA->GetName(), itB->GetName()) != 0 || std::wcscmp(itA->GetContent(), itB->GetContent()) != 0)
            return false;
    return true;
}

bool SameComment(const VMdxElement* pA, const VMdxElement* pB)
{
    // Both flags are false for a null pointer, so the comments are read only from elements that
    // exist and have one.
    const bool hasA = pA && pA->HasComment();
    if (hasA != (pB && pB->HasComment())) return false;
    return !hasA || std::wcscmp(pA->GetComment(), pB->GetComment()) == 0;
}

// The comment and processing instructions of `a` and `b` (either may be
// null: a collection that is not there), under the names prefix + "comment".
void DiffComments(const VMdxElement* pA, const VMdxElement* pB, const std::string& prefix,
                  std::vector<VMemberChange>& changes)
{
    if (!SameComment(pA, pB))
        changes.push_back({prefix + "comment", CommentText(pA, false), CommentText(pB, false), CommentText(pA, true),
                           CommentText(pB, true)});
    if (!SameInstructions(pA, pB))
        changes.push_back({prefix + "processing instructions", InstructionsText(pA, false), InstructionsText(pB, false),
                           InstructionsText(pA, true), InstructionsText(pB, true)});
}

void HashBytes(std::uint64_t& hash, const void* pData, std::size_t nBytes)
{
    const unsigned char* p = static_cast<const unsigned char*>(pData);
    // The hash is carried on from call to call, so values mixed in one after another depend on
    // their order.
    for (std::size_t n = 0; n < nBytes; ++n) hash = (hash ^ p[n]) * 0x100000001B3ull;
}

void HashText(std::uint64_t& hash, const wchar_t* pText)
{
    HashBytes(hash, pText, std::wcslen(pText) * sizeof(wchar_t));
    // The closing zero keeps neighbouring texts apart: "ab", "c" and "a", "bc" would otherwise
    // feed the same bytes. As wchar_t differs in size between platforms, so does the hash; it is
    // fit for use within one run, not for storing.
    const wchar_t end = 0;
    HashBytes(hash, &end, sizeof end);
}

} // namespace

void AppendQuoted(std::string& out, const std::string& utf8)
{
    // A file name may be any bytes; a byte that starts no character becomes
    // U+FFFD, so the text stays UTF-8 and the JSON valid.
    static constexpr NRoMDX30Writer::NJson::VStringStyle kStyle = {"\xEF\xBF\xBD", true};
    NRoMDX30Writer::NJson::AppendString(out, utf8, kStyle);
}

std::string Quoted(const std::string& utf8)
{
    std::string out;
    AppendQuoted(out, utf8);
    return out;
}

// The value as a reader sees it. ValueJson below is its counterpart for JSON and follows the same
// forms, so a new form needs a case in both.
std::string ValueText(const VMdxElement& element, std::size_t nMember)
{
    const VMdxMemberInfo& member = MemberOf(element, nMember);
    if (!member.IsPresent(element)) return "(none)";
    switch (FormOf(member)) {
    case VValueForm::Text: return Quoted(Utf8(member.pGetText(element)));
    case VValueForm::UInt: {
        const unsigned int value = member.pGetUInt(element);
        std::string text = std::to_string(value);
        // From 10 on the hexadecimal text differs from the decimal one: 9 stays "9", 10 gives "10
        // (0x0A)", 255 "255 (0xFF)". The longest, for a 32-bit value, is 13 characters and fits
        // the buffer with its zero.
        if (value >= 10) {
            char hex[16];
            std::snprintf(hex, sizeof hex, " (0x%02X)", value);
            text += hex;
        }
        return text;
    }
    case VValueForm::Int: return std::to_string(member.pGetInt(element));
    case VValueForm::Double: return DoubleText(member.pGetDouble(element));
    case VValueForm::Enum: return EnumText(member, member.pGetUInt(element));
    case VValueForm::Strings:
    case VValueForm::Texts: return TextsAsList(member, element);
    case VValueForm::Presence: return "present";
    // DiffMembers leaves such members out before it asks for their text.
    case VValueForm::None: break;
    }
    return "";
}

std::string ValueJson(const VMdxElement& element, std::size_t nMember)
{
    const VMdxMemberInfo& member = MemberOf(element, nMember);
    if (!member.IsPresent(element)) return "null";
    switch (FormOf(member)) {
    case VValueForm::Text: return Quoted(Utf8(member.pGetText(element)));
    // The bare number, without the hexadecimal form ValueText adds, so that it stays a JSON
    // number.
    case VValueForm::UInt: return std::to_string(member.pGetUInt(element));
    case VValueForm::Int: return std::to_string(member.pGetInt(element));
    case VValueForm::Double: {
        const double value = member.pGetDouble(element);
        // JSON has no infinity and no NaN: those go as their texts.
        return std::isfinite(value) ? DoubleText(value) : Quoted(DoubleText(value));
    }
    case VValueForm::Enum: return Quoted(EnumText(member, member.pGetUInt(element)));
    case VValueForm::Strings:
    case VValueForm::Texts: return TextsAsList(member, element);
    case VValueForm::Presence: return "true";
    case VValueForm::None: break;
    }
    return "null";
}

// Both elements must have the same tag, as the members are taken from a's and the index is used on
// b too. Changes are added to the end of the vector, which is not cleared: the element's own
// comments first, then the members in schema order.
void DiffMembers(const VMdxElement& a, const VMdxElement& b, bool comments, std::vector<VMemberChange>& changes)
{
    if (comments) DiffComments(&a, &b, "", changes);
    const auto& members = VMdxSchema::Instance().Of(a.GetMdxTag()).members;
    for (std::size_t m = 0; m < members.size(); ++m) {
        const VMdxMemberInfo& member = members[m];
        const VValueForm form = FormOf(member);
        // The texts of a and b come first, then their JSON forms in the same order.
        if (form != VValueForm::None && !SameValue(member, form, a, b))
            changes.push_back({MemberName(member), ValueText(a, m), ValueText(b, m), ValueJson(a, m), ValueJson(b, m)});
        // From here on it is about the comments on the collection a member holds, which also
        // applies to members of the form None.
        if (!comments) continue;
        const VMdxElement* pCollectionA = nullptr;
        const VMdxElement* pCollectionB = nullptr;
        const char* pName = VModelIndex::ContainerName(a, m, &pCollectionA);
        const char* pNameB = VModelIndex::ContainerName(b, m, &pCollectionB);
        // The collection may be named on one side alone; that name is used then, and DiffComments
        // takes null for the other. When neither side gives a name there is nothing to compare.
        if (!pName) pName = pNameB;
        if (pName) DiffComments(pCollectionA, pCollectionB, std::string(pName) + " ", changes);
    }
}

// Tells whether two elements of the same tag agree in their values apart from the member nSkipped.
// With -1 nothing is skipped, so a result of FindMember can be passed on even when it found
// nothing. Comments and processing instructions are not looked at.
bool SameValuesBut(const VMdxElement& a, const VMdxElement& b, int nSkipped)
{
    const auto& members = VMdxSchema::Instance().Of(a.GetMdxTag()).members;
    for (std::size_t m = 0; m < members.size(); ++m) {
        if (static_cast<int>(m) == nSkipped) continue;
        const VValueForm form = FormOf(members[m]);
        if (form != VValueForm::None && !SameValue(members[m], form, a, b)) return false;
    }
    return true;
}

// Elements of one tag that SameValuesBut finds equal get the same hash for the same nSkipped. The
// reverse does not hold, so a match has to be confirmed there. Whoever adds to the hash must keep
// to what SameValue compares, or equal elements would no longer meet.
std::uint64_t ValuesHashBut(const VMdxElement& element, int nSkipped)
{
    std::uint64_t hash = 0xCBF29CE484222325ull;
    const auto& members = VMdxSchema::Instance().Of(element.GetMdxTag()).members;
    for (std::size_t m = 0; m < members.size(); ++m) {
        const VMdxMemberInfo& member = members[m];
        const VValueForm form = FormOf(member);
        if (static_cast<int>(m) == nSkipped || form == VValueForm::None) continue;
        // Mixed in before the value, so an absent member and one that holds zero or an empty text
        // hash differently.
        const bool present = member.IsPresent(element);
        HashBytes(hash, &present, sizeof present);
        if (!present) continue;
        switch (form) {
        case VValueForm::Text: HashText(hash, member.pGetText(element)); break;
        case VValueForm::UInt:
        case VValueForm::Enum: {
            const unsigned int value = member.pGetUInt(element);
            HashBytes(hash, &value, sizeof value);
            break;
        }
        case VValueForm::Int: {
            const int value = member.pGetInt(element);
            HashBytes(hash, &value, sizeof value);
            break;
        }
        case VValueForm::Strings:
        case VValueForm::Texts:
            for (std::size_t n = 0, nCount = TextCount(member, element); n < nCount; ++n)
                HashText(hash, TextAt(member, element, n));
            break;
        default:
            break;  // doubles (NaN payloads) and presence: left to SameValuesBut
        }
    }
    return hash;
}

// Gives the index of the first value member of that name, or -1. Members that hold objects are not
// found, even when the name fits. pXmlName must not be null.
int FindMember(NMDX40::VMdxTagEnum tag, const char* pXmlName)
{
    const auto& members = VMdxSchema::Instance().Of(tag).members;
    for (std::size_t m = 0; m < members.size(); ++m) {
        const VMdxMemberInfo& member = members[m];
        if (FormOf(member) == VValueForm::None) continue;
        // "" names the element's own text, not a list whose entries stand directly.
        const bool match = *pXmlName ? std::strcmp(member.pXmlName, pXmlName) == 0 : member.form == NMDX40::VMdxForm::Text;
        if (match) return static_cast<int>(m);
    }
    return -1;
}

} // namespace NMdx40Tool
