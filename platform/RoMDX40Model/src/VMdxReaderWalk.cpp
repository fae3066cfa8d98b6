// The tree walk of a read: the parsed document visited element by element
// (without recursion), each one set into the object, member or collection
// that the read plan names for it.
#include "VMdxReaderSession.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace NMDX40 {
namespace NReader {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

bool IsBefore(unsigned int nLineA, unsigned int nColumnA, unsigned int nLineB, unsigned int nColumnB)
{
    return nLineA != nLineB ? nLineA < nLineB : nColumnA < nColumnB;
}

// Whether a mandatory member that is not in the text is missing: members
// that stand directly may be none at all, a text of the element's own may be
// empty, and a child object is never mandatory.
bool IsMissingWhenAbsent(const VMdxMemberInfo& member)
{
    switch (member.kind) {
    case VMdxMemberKind::Collection:
    case VMdxMemberKind::Strings: return *member.pXmlName != 0;
    case VMdxMemberKind::Child:
    case VMdxMemberKind::Choice: return false;
    case VMdxMemberKind::Text: return member.form != VMdxForm::Text;
    default: return true;
    }
}

} // namespace

std::string Quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

namespace {

// "attribute 'X'", "element 'X'" or "text".
std::string MissingMemberText(const VMdxMemberInfo& member)
{
    if (member.form == VMdxForm::Text) return "text";
    return (member.form == VMdxForm::Attribute ? "attribute " : "element ") + Quoted(member.pXmlName);
}

// The value an object holds for a member, as the format writes it (UTF-8).
std::string ValueText(const VMdxMemberInfo& member, const VMdxElement& element)
{
    switch (member.kind) {
    case VMdxMemberKind::Text: return NXmlText::Utf8(member.pGetText(element));
    case VMdxMemberKind::UInt: return std::to_string(member.pGetUInt(element));
    case VMdxMemberKind::Int: return std::to_string(member.pGetInt(element));
    case VMdxMemberKind::Double: {
        char buffer[32];
        const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, member.pGetDouble(element));
        return std::string(buffer, result.ptr);
    }
    case VMdxMemberKind::Enum: {
        const unsigned int value = member.pGetUInt(element);
        if (value < member.pEnum->nCount) return NXmlText::Utf8(member.pEnum->pTexts[value]);
        return std::to_string(value);
    }
    default: return ""; // an empty collection or list
    }
}

} // namespace

void VReadSession::Error(const char* pAt, std::string message)
{
    if (!KeepsMoreErrors()) {
        ++mResult.nErrorsNotKept;
        return;
    }
    VMdxReadError error;
    error.fileName = mFileName;
    error.message = std::move(message);
    if (pAt && mSource.Contains(pAt)) {
        const VMdxSourcePosition position = mSource.PositionOf(pAt);
        error.nLine = position.nLine;
        error.nColumn = position.nColumn;
    }
    mResult.errors.push_back(std::move(error));
}

const char* VReadSession::StartOf(pugi::xml_node node)
{
    switch (node.type()) {
    case pugi::node_element: return node.name() - 1;
    case pugi::node_pi: return node.name() - 2;
    case pugi::node_comment: return node.value() - 4;
    default: return node.value();
    }
}

void VReadSession::UnknownElement(pugi::xml_node child, pugi::xml_node container, const VClassPlan* pPlan, const char* pOnly)
{
    // Past the limit an error is only counted: the hint is not worth building.
    std::string message;
    if (KeepsMoreErrors())
        message = "unknown element " + Quoted(child.name()) + " in " + Quoted(container.name()) +
                  AllowedElementsHint(child.name(), pPlan, pOnly);
    Error(StartOf(child), std::move(message));
}

void VReadSession::UnknownAttribute(pugi::xml_attribute attribute, pugi::xml_node owner)
{
    Error(attribute.name(), "unknown attribute " + Quoted(attribute.name()) + " in " + Quoted(owner.name()));
}

void VReadSession::MisplacedProcessingInstruction(pugi::xml_node pi, pugi::xml_node container)
{
    Error(StartOf(pi), "processing instruction " + Quoted(pi.name()) + " has no place in " + Quoted(container.name()));
}

void VReadSession::CheckComment(pugi::xml_node comment)
{
    const char* pText = comment.value();
    const char* pDashes = std::strstr(pText, "--");
    const std::size_t nLength = std::strlen(pText);
    if (pDashes || (nLength > 0 && pText[nLength - 1] == '-'))
        Error(pDashes ? pDashes : pText + nLength - 1, "'--' in a comment");
}

void VReadSession::TakeComment(VMdxElement& element, pugi::xml_node comment)
{
    std::wstring text;
    if (DecodeOne(text, comment.value(), VTextMode::Raw)) element.SetComment(std::move(text));
}

void VReadSession::AddProcessingInstruction(VMdxElement& element, pugi::xml_node pi)
{
    std::wstring name, content;
    if (DecodeOne(name, pi.name(), VTextMode::Raw) && DecodeOne(content, pi.value(), VTextMode::Raw))
        element.EditProcessingInstructions().Add(std::move(name), std::move(content));
}

void VReadSession::RejectAttributes(pugi::xml_node node)
{
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute())
        if (!IsNamespaceDeclaration(attribute.name())) UnknownAttribute(attribute, node);
}

void VReadSession::RejectText(const char* pText, pugi::xml_node container)
{
    const std::string_view text = NXmlText::TrimSpace(std::string_view(pText));
    if (text.empty()) return;
    Error(text.data(), "unexpected text '" + NXmlText::Excerpt(text) + "' in " + Quoted(container.name()));
}

std::uint64_t VReadSession::ReadAttributes(pugi::xml_node node, VMdxElement& element, const VMdxClassInfo& info,
                                           const VClassPlan& plan)
{
    std::uint64_t seen = 0;
    std::size_t nProbe = 0;
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute()) {
        const char* pName = attribute.name();
        const VNamedAttribute* pFound = FindNamed(plan.attributes, pName, nProbe);
        if (!pFound) {
            if (!IsNamespaceDeclaration(pName)) UnknownAttribute(attribute, node);
            continue;
        }
        const std::uint64_t bit = std::uint64_t{1} << pFound->nMember;
        if (seen & bit) {
            Error(pName, "duplicate attribute " + Quoted(pName) + " in " + Quoted(node.name()));
            continue;
        }
        seen |= bit;
        SetPiece(attribute.value(), VTextMode::Attribute);
        AssignPieces(element, info.members[pFound->nMember], attribute.value(), false);
    }
    return seen;
}

void VReadSession::StartPart(pugi::xml_node node, VMdxElement& element, const VMdxClassInfo& info, bool isRoot)
{
    if (mOptions.recordPositions) {
        const VMdxSourcePosition position = mSource.PositionOf(StartOf(node));
        element.SetSourceLine(position.nLine);
        mResult.positions.Add(&element, position);
    } else {
        element.SetSourceLine(mSource.LineOf(node.name()));
    }
    VFrame frame;
    frame.node = node;
    frame.next = node.first_child();
    frame.isRoot = isRoot;
    frame.pElement = &element;
    frame.pMarkupOwner = &info.MakeMarkupOwner(element);
    frame.pClass = &info;
    frame.pPlan = &VReadPlan::Instance().Of(info);
    if (info.IsCollection()) {
        RejectAttributes(node);
        RejectText(node.value(), node);
        frame.kind = VFrameKind::Collection;
        mStack.push_back(frame);
        return;
    }
    const VClassPlan& plan = *frame.pPlan;
    std::uint64_t seen = ReadAttributes(node, element, info, plan);
    if (plan.nText < 0) {
        RejectText(node.value(), node);
        frame.seen = seen;
        mStack.push_back(frame);
        return;
    }
    // An object with a text has no child elements: it is read here at once.
    const char* pAt = nullptr;
    GatherText(node, pAt, frame.pMarkupOwner, isRoot);
    if (AssignPieces(element, info.members[static_cast<std::size_t>(plan.nText)], pAt ? pAt : StartOf(node), true))
        seen |= std::uint64_t{1} << plan.nText;
    FinishObject(node, element, info, seen);
}

void VReadSession::Run()
{
    while (!mStack.empty()) {
        VFrame& frame = mStack.back();
        if (!frame.next) {
            if (frame.kind == VFrameKind::Object) FinishObject(frame.node, *frame.pElement, *frame.pClass, frame.seen);
            mStack.pop_back();
            continue;
        }
        const pugi::xml_node child = frame.next;
        frame.next = child.next_sibling();
        switch (child.type()) {
        case pugi::node_element:
            frame.elementMet = true;
            HandleElement(frame, child); // may push a frame; `frame` stays valid (the stack never grows its storage)
            break;
        case pugi::node_pcdata:
        case pugi::node_cdata:
            RejectText(child.value(), frame.node);
            break;
        case pugi::node_comment:
            CheckComment(child);
            if (frame.pMarkupOwner && !frame.isRoot && !frame.elementMet && !frame.commentTaken) {
                TakeComment(*frame.pMarkupOwner, child);
                frame.commentTaken = true;
            }
            break;
        case pugi::node_pi:
            if (frame.pMarkupOwner) AddProcessingInstruction(*frame.pMarkupOwner, child);
            else MisplacedProcessingInstruction(child, frame.node);
            break;
        default:
            break;
        }
    }
}

void VReadSession::HandleElement(VFrame& frame, pugi::xml_node child)
{
    if (mStack.size() >= mOptions.nMaxDepth) {
        // Its subtree is skipped, so this is said once however deep it goes.
        Error(StartOf(child), "elements nested deeper than " + std::to_string(mOptions.nMaxDepth) + " levels");
        return;
    }
    if (frame.kind == VFrameKind::Object) return HandleObjectChild(frame, child);

    if (frame.kind == VFrameKind::Strings) {
        std::wstring text;
        if (std::string_view(child.name()) != frame.pEntryName) UnknownElement(child, frame.node, nullptr, frame.pEntryName);
        else if (ReadEntry(child, text)) frame.pStrings->Add(NOrvaneSharedUtil::VYAWString(std::move(text)));
        return;
    }
    const VNamedRule* pFound = FindNamed(frame.pPlan->elements, child.name(), frame.nProbe);
    if (!pFound) return UnknownElement(child, frame.node, frame.pPlan);
    const VRule& rule = pFound->rule;
    if (rule.role == VRole::TextEntry) {
        std::wstring text;
        if (ReadEntry(child, text)) frame.pClass->pAddText(*frame.pElement, std::move(text));
        return;
    }
    VMdxElement* pMember = frame.pClass->pAdd(*frame.pElement, rule.pClass->tag);
    StartPart(child, *pMember, *rule.pClass, false);
}

void VReadSession::HandleObjectChild(VFrame& frame, pugi::xml_node child)
{
    const char* pName = child.name();
    const VNamedRule* pFound = FindNamed(frame.pPlan->elements, pName, frame.nProbe);
    if (!pFound) return UnknownElement(child, frame.node, frame.pPlan);
    const VRule& rule = pFound->rule;
    const VMdxMemberInfo& member = frame.pClass->members[rule.nMember];
    VMdxElement& owner = *frame.pElement;
    const std::uint64_t bit = std::uint64_t{1} << rule.nMember;
    const bool single = rule.role == VRole::Value || rule.role == VRole::Child || rule.role == VRole::Choice ||
                        rule.role == VRole::Wrapper || rule.role == VRole::StringsWrapper;
    if (single && (frame.seen & bit)) {
        if (rule.role == VRole::Choice)
            Error(StartOf(child), "second choice " + Quoted(pName) + " in " + Quoted(frame.node.name()) + ": only one of " +
                                      frame.pPlan->choiceLists[rule.nMember] + " may stand there");
        else
            Error(StartOf(child), "duplicate element " + Quoted(pName) + " in " + Quoted(frame.node.name()));
        return;
    }
    frame.seen |= bit;

    switch (rule.role) {
    case VRole::Value:
        ReadValueElement(owner, member, child);
        break;
    case VRole::Child:
    case VRole::Choice:
    case VRole::Wrapper:
        StartPart(child, *member.pMakePart(owner, rule.pClass->tag), *rule.pClass, false);
        break;
    case VRole::DirectMember: {
        VMdxElement& collection = *member.pMakePart(owner, member.partTag);
        StartPart(child, *member.pPart->pAdd(collection, rule.pClass->tag), *rule.pClass, false);
        break;
    }
    case VRole::DirectText: {
        std::wstring text;
        VMdxElement& collection = *member.pMakePart(owner, member.partTag);
        if (ReadEntry(child, text)) member.pPart->pAddText(collection, std::move(text));
        break;
    }
    case VRole::StringsWrapper: {
        VFrame strings;
        strings.node = child;
        strings.next = child.first_child();
        strings.kind = VFrameKind::Strings;
        strings.pStrings = member.pMakeStrings(owner);
        strings.pEntryName = member.pEntryName;
        RejectAttributes(child);
        RejectText(child.value(), child);
        mStack.push_back(strings);
        break;
    }
    case VRole::StringsEntry: {
        std::wstring text;
        NOrvaneSharedUtil::VContainerYAWString& list = *member.pMakeStrings(owner);
        if (ReadEntry(child, text)) list.Add(NOrvaneSharedUtil::VYAWString(std::move(text)));
        break;
    }
    default:
        break;
    }
}

void VReadSession::ReadValueElement(VMdxElement& owner, const VMdxMemberInfo& member, pugi::xml_node node)
{
    RejectAttributes(node);
    const char* pAt = nullptr;
    GatherText(node, pAt, nullptr, false);
    AssignPieces(owner, member, pAt ? pAt : StartOf(node), false);
}

bool VReadSession::ReadEntry(pugi::xml_node node, std::wstring& text)
{
    RejectAttributes(node);
    const char* pAt = nullptr;
    GatherText(node, pAt, nullptr, false);
    std::wstring_view decoded;
    if (!DecodePieces(decoded)) return false;
    text.assign(decoded.data(), decoded.size());
    return true;
}

// Lenient reading fills a missing mandatory member in with the value the
// object holds for it; strict reading refuses the object.
void VReadSession::FinishObject(pugi::xml_node node, VMdxElement& element, const VMdxClassInfo& info, std::uint64_t seen)
{
    const std::size_t nMembers = std::min(info.members.size(), kMaxMembers);
    for (std::size_t i = 0; i < nMembers; ++i) {
        if (seen & (std::uint64_t{1} << i)) continue;
        const VMdxMemberInfo& member = info.members[i];
        const bool partnerSeen = member.nPartner >= 0 && (seen & (std::uint64_t{1} << member.nPartner));
        if (member.optional && !partnerSeen) continue;
        if (!IsMissingWhenAbsent(member)) continue;
        if (mOptions.strict) {
            Error(StartOf(node), "missing " + MissingMemberText(member) + " in " + Quoted(node.name()));
            continue;
        }
        VMdxFilledMember filled;
        filled.pElement = &element;
        filled.member = member.form == VMdxForm::Text ? "text()" : member.pXmlName;
        filled.value = ValueText(member, element);
        filled.position = mSource.PositionOf(StartOf(node));
        mResult.filledIn.push_back(std::move(filled));
    }
}

std::unique_ptr<VMdxElement> VReadSession::Read(const VMdxClassInfo* pExpectedRoot)
{
    const unsigned char* pBytes = reinterpret_cast<const unsigned char*>(mpBase);
    if (mnSize >= 2 && ((pBytes[0] == 0xFF && pBytes[1] == 0xFE) || (pBytes[0] == 0xFE && pBytes[1] == 0xFF))) {
        Error(mpBase, "the input is UTF-16; it must be UTF-8");
        return nullptr;
    }
    mSource.IndexLines();
    // The parser would stop at a NUL and leave the rest unread.
    if (const void* pNul = std::memchr(mpBase, 0, mnSize)) {
        Error(static_cast<const char*>(pNul), "character U+0000 is not allowed in XML");
        return nullptr;
    }

    pugi::xml_document document;
    // All of the parser's own text conversions are off: decoding does them in one pass.
    const unsigned int kOptions = pugi::parse_cdata | pugi::parse_comments | pugi::parse_pi | pugi::parse_doctype |
                                  pugi::parse_declaration | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata;
    const pugi::xml_parse_result parsed = document.load_buffer_inplace(mpBase, mnSize, kOptions, pugi::encoding_utf8);
    if (!parsed) {
        Error(mpBase + parsed.offset, std::string("malformed XML: ") + parsed.description());
        return nullptr;
    }

    pugi::xml_node root;
    pugi::xml_node rootComment;
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
        switch (node.type()) {
        case pugi::node_doctype: {
            // Its entities are never expanded; refusing it keeps that plain to the author.
            const char* p = node.value();
            while (p > mpBase && *p != '<') --p;
            Error(p, "a document type declaration (DOCTYPE) is not allowed");
            return nullptr;
        }
        case pugi::node_declaration: {
            const pugi::xml_attribute encoding = node.attribute("encoding");
            if (encoding && !EqualsIgnoringCase(encoding.value(), "UTF-8")) {
                Error(encoding.value(), "encoding " + Quoted(encoding.value()) + " is not supported; the input must be UTF-8");
                return nullptr;
            }
            break;
        }
        case pugi::node_element:
            if (root) Error(StartOf(node), "second root element " + Quoted(node.name()));
            else root = node;
            break;
        case pugi::node_comment:
            CheckComment(node);
            if (!root && !rootComment) rootComment = node;
            break;
        default:
            break;
        }
    }
    if (!root) return nullptr; // the parser reports a document without an element

    const VMdxClassInfo* pClass = VMdxSchema::Instance().FindByXmlName(root.name());
    if (pExpectedRoot && pClass != pExpectedRoot) {
        Error(StartOf(root), "root element " + Quoted(root.name()) + " is not " + Quoted(pExpectedRoot->xmlName));
        return nullptr;
    }
    if (!pClass) {
        Error(StartOf(root), "unknown root element " + Quoted(root.name()));
        return nullptr;
    }
    std::unique_ptr<VMdxElement> pRoot = pClass->pCreate();
    if (rootComment) TakeComment(pClass->MakeMarkupOwner(*pRoot), rootComment);
    mStack.reserve(static_cast<std::size_t>(mOptions.nMaxDepth) + 1);
    // More than a document of real objects holds (about one per 200 bytes):
    // the pages not written to are never touched, and Index gives them back.
    if (mOptions.recordPositions) mResult.positions.Reserve(mnSize / 64 + 1);
    StartPart(root, *pRoot, *pClass, true);
    Run();
    // Missing members are found at an element's end; report in text order.
    if (mResult.errors.empty()) {
        std::stable_sort(mResult.filledIn.begin(), mResult.filledIn.end(), [](const VMdxFilledMember& a, const VMdxFilledMember& b) {
            return IsBefore(a.position.nLine, a.position.nColumn, b.position.nLine, b.position.nColumn);
        });
        return pRoot;
    }
    std::stable_sort(mResult.errors.begin(), mResult.errors.end(), [](const VMdxReadError& a, const VMdxReadError& b) {
        return IsBefore(a.nLine, a.nColumn, b.nLine, b.nColumn);
    });
    return nullptr;
}

} // namespace NReader
} // namespace NMDX40
