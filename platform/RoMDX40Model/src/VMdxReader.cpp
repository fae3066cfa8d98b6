#include "RoMDX40Model/VMdxReader.h"

#include "RoMDX40Model/VMdxSchema.h"

#include "MdxXmlText.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <new>
#include <string_view>
#include <unordered_map>

namespace NMDX40 {

using NXmlText::VTextMode;

namespace {

constexpr std::size_t Index(VMdxTagEnum tag) { return static_cast<std::size_t>(tag); }

// What a child element means inside its parent.
enum class VRole : unsigned char {
    Value,          // a value member: the element's text
    Child,          // an optional child object
    Choice,         // one alternative of a choice
    Wrapper,        // the wrapper of a collection
    DirectMember,   // a member of a collection that stands directly in the owner
    DirectText,     // a text of a text collection that stands directly in the owner
    StringsWrapper, // the wrapper of a string list
    StringsEntry,   // an entry of a string list that stands directly in the owner
    Member,         // inside a collection's element: one member object
    TextEntry,      // inside a text collection's element: one text
};

struct VRule {
    VRole role;
    unsigned short nMember;
    // The class of the object to create (Child, Choice, DirectMember, Member)
    // or of the collection (Wrapper, DirectText).
    const VMdxClassInfo* pClass;
};

struct VClassPlan {
    std::unordered_map<std::string_view, VRule> elements;
    std::unordered_map<std::string_view, unsigned short> attributes;
    int nText = -1;
    std::vector<std::string> choiceLists; // per member: the alternatives' names of a choice
};

constexpr std::size_t kMaxMembers = 64; // one bit each in a frame's record of members met

bool IsNamespaceDeclaration(std::string_view name)
{
    return name == "xmlns" || name.substr(0, 6) == "xmlns:";
}

// The lookups of the reader, derived once from the schema.
class VReadPlan {
public:
    static const VReadPlan& Instance()
    {
        static const VReadPlan plan;
        return plan;
    }
    const VClassPlan& Of(const VMdxClassInfo& info) const { return mPlans[Index(info.tag)]; }
    const std::vector<std::string>& Clashes() const { return mClashes; }

private:
    VReadPlan();
    void AddElement(const VMdxClassInfo& owner, VClassPlan& plan, std::string_view name, VRule rule);
    void AddAttribute(const VMdxClassInfo& owner, VClassPlan& plan, std::string_view name, unsigned short nMember);

    std::vector<VClassPlan> mPlans;
    std::vector<std::string> mClashes;
};

void VReadPlan::AddElement(const VMdxClassInfo& owner, VClassPlan& plan, std::string_view name, VRule rule)
{
    if (!plan.elements.emplace(name, rule).second)
        mClashes.push_back(std::string(owner.pClassName) + ": element '" + std::string(name) + "' has two meanings");
}

void VReadPlan::AddAttribute(const VMdxClassInfo& owner, VClassPlan& plan, std::string_view name, unsigned short nMember)
{
    if (IsNamespaceDeclaration(name) || !plan.attributes.emplace(name, nMember).second)
        mClashes.push_back(std::string(owner.pClassName) + ": attribute '" + std::string(name) + "' has two meanings");
}

VReadPlan::VReadPlan()
{
    const std::vector<VMdxClassInfo>& classes = VMdxSchema::Instance().Classes();
    mPlans.resize(classes.size());
    for (const VMdxClassInfo& info : classes) {
        VClassPlan& plan = mPlans[Index(info.tag)];
        if (info.shape == VMdxClassShape::Collection) {
            for (const VMdxClassInfo& member : classes)
                if (!member.xmlName.empty() && info.pAccepts(member.tag))
                    AddElement(info, plan, member.xmlName, {VRole::Member, 0, &member});
            continue;
        }
        if (info.shape == VMdxClassShape::TextCollection) {
            AddElement(info, plan, info.pEntryName, {VRole::TextEntry, 0, nullptr});
            continue;
        }
        if (info.members.size() > kMaxMembers) mClashes.push_back(std::string(info.pClassName) + ": more than 64 members");
        plan.choiceLists.resize(info.members.size());
        for (std::size_t i = 0; i < info.members.size() && i < kMaxMembers; ++i) {
            const VMdxMemberInfo& m = info.members[i];
            const unsigned short n = static_cast<unsigned short>(i);
            switch (m.kind) {
            case VMdxMemberKind::Text:
            case VMdxMemberKind::UInt:
            case VMdxMemberKind::Int:
            case VMdxMemberKind::Double:
            case VMdxMemberKind::Enum:
                if (m.form == VMdxForm::Attribute) {
                    AddAttribute(info, plan, m.pXmlName, n);
                } else if (m.form == VMdxForm::Element) {
                    AddElement(info, plan, m.pXmlName, {VRole::Value, n, nullptr});
                } else {
                    if (plan.nText >= 0) mClashes.push_back(std::string(info.pClassName) + ": two members are its text");
                    plan.nText = static_cast<int>(i);
                }
                break;
            case VMdxMemberKind::Child:
                AddElement(info, plan, m.pXmlName, {VRole::Child, n, m.pPart});
                break;
            case VMdxMemberKind::Choice:
                for (const VMdxClassInfo& alternative : classes) {
                    if (alternative.xmlName.empty() || !m.pAccepts(alternative.tag)) continue;
                    AddElement(info, plan, alternative.xmlName, {VRole::Choice, n, &alternative});
                    std::string& list = plan.choiceLists[i];
                    list += (list.empty() ? "" : ", ") + alternative.xmlName;
                }
                break;
            case VMdxMemberKind::Collection:
                if (*m.pXmlName) {
                    AddElement(info, plan, m.pXmlName, {VRole::Wrapper, n, m.pPart});
                } else if (m.pPart->shape == VMdxClassShape::TextCollection) {
                    AddElement(info, plan, m.pPart->pEntryName, {VRole::DirectText, n, m.pPart});
                } else {
                    for (const VMdxClassInfo& member : classes)
                        if (!member.xmlName.empty() && m.pPart->pAccepts(member.tag))
                            AddElement(info, plan, member.xmlName, {VRole::DirectMember, n, &member});
                }
                break;
            case VMdxMemberKind::Strings:
                if (*m.pXmlName) AddElement(info, plan, m.pXmlName, {VRole::StringsWrapper, n, nullptr});
                else AddElement(info, plan, m.pEntryName, {VRole::StringsEntry, n, nullptr});
                break;
            }
        }
        if (plan.nText >= 0 && !plan.elements.empty())
            mClashes.push_back(std::string(info.pClassName) + ": both text and child elements");
    }
}

inline bool IsBlank(std::wstring_view text)
{
    for (wchar_t c : text)
        if (!NXmlText::IsXmlSpace(static_cast<unsigned int>(c))) return false;
    return true;
}

std::wstring_view Trim(std::wstring_view text)
{
    std::size_t nBegin = 0, nEnd = text.size();
    while (nBegin < nEnd && NXmlText::IsXmlSpace(static_cast<unsigned int>(text[nBegin]))) ++nBegin;
    while (nEnd > nBegin && NXmlText::IsXmlSpace(static_cast<unsigned int>(text[nEnd - 1]))) --nEnd;
    return text.substr(nBegin, nEnd - nBegin);
}

std::string Quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

enum class VNumberStatus { Ok, NotANumber, OutOfRange };

// Decimal digits, or hexadecimal digits after "0x" / "0X".
VNumberStatus ParseMagnitude(std::string_view text, std::uint64_t& value)
{
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return VNumberStatus::NotANumber;
    const char* pEnd = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), pEnd, value, base);
    if (result.ptr != pEnd) return VNumberStatus::NotANumber;
    // Too many digits for 64 bits still make a number.
    if (result.ec == std::errc::result_out_of_range) return VNumberStatus::OutOfRange;
    if (result.ec != std::errc()) return VNumberStatus::NotANumber;
    return VNumberStatus::Ok;
}

// One read: the input buffer, its line index, the parse tree, the frames of
// the elements being read and the errors met.
class VReadSession {
public:
    VReadSession(const VMdxReaderOptions& options, const std::string& fileName, char* pBuffer, std::size_t nSize)
        : mOptions(options), mFileName(fileName), mpBase(pBuffer), mnSize(nSize)
    {
    }

    std::unique_ptr<VMdxElement> Read(const VMdxClassInfo* pExpectedRoot);
    std::vector<VMdxReadError>& Errors() { return mErrors; }

private:
    enum class VFrameKind : unsigned char { Object, Collection, Strings };

    // An element whose children are being visited.
    struct VFrame {
        pugi::xml_node node;
        pugi::xml_node next; // the next child to visit
        VFrameKind kind = VFrameKind::Object;
        bool isRoot = false;
        bool elementMet = false;   // a child element came already
        bool commentTaken = false;
        std::uint64_t seen = 0;    // members met, one bit each
        VMdxElement* pElement = nullptr; // the object or collection (null for a string list)
        const VMdxClassInfo* pClass = nullptr;
        const VClassPlan* pPlan = nullptr;
        NOrvaneSharedUtil::VContainerYAWString* pStrings = nullptr;
        const char* pEntryName = nullptr;
    };

    // Places and errors.
    void IndexLines();
    unsigned int LineOfObject(const char* p);
    bool InBuffer(const char* p) const { return p >= mpBase && p <= mpBase + mnSize; }
    void Error(const char* pAt, std::string message);
    static const char* StartOf(pugi::xml_node node);

    // Texts.
    bool Decode(std::wstring& out, const char* pText, VTextMode mode);
    bool DecodeElementText(pugi::xml_node node, std::wstring& out, const char*& pAt, VMdxElement* pMarkupOwner, bool isRoot);
    std::wstring& Scratch()
    {
        mScratch.clear();
        return mScratch;
    }
    void Assign(VMdxElement& owner, const VMdxMemberInfo& member, std::wstring& text, const char* pAt);
    bool ToNarrowNumber(std::wstring_view text);
    void NotANumber(const char* pAt, std::wstring_view text);
    void OutOfRange(const char* pAt);

    // Markup that is not content.
    void CheckComment(pugi::xml_node comment);
    void TakeComment(VMdxElement& element, pugi::xml_node comment);
    void AddProcessingInstruction(VMdxElement& element, pugi::xml_node pi);
    void RejectAttributes(pugi::xml_node node);
    void RejectText(const char* pText, pugi::xml_node container);

    // Elements.
    void StartPart(pugi::xml_node node, VMdxElement& element, const VMdxClassInfo& info, bool isRoot);
    std::uint64_t ReadAttributes(pugi::xml_node node, VMdxElement& element, const VMdxClassInfo& info, const VClassPlan& plan);
    void Run();
    void HandleElement(VFrame& frame, pugi::xml_node child);
    void HandleObjectChild(VFrame& frame, pugi::xml_node child);
    void ReadValueElement(VMdxElement& owner, const VMdxMemberInfo& member, pugi::xml_node node);
    bool ReadEntry(pugi::xml_node node, std::wstring& text);
    void FinishObject(pugi::xml_node node, const VMdxClassInfo& info, std::uint64_t seen);

    const VMdxReaderOptions& mOptions;
    const std::string& mFileName;
    char* mpBase;
    std::size_t mnSize;
    std::vector<std::uint32_t> mNewlines; // offsets of the line feeds of the input
    std::size_t mnLineCursor = 0;
    std::vector<VFrame> mStack;
    std::vector<VMdxReadError> mErrors;
    bool mStop = false;
    std::wstring mScratch;
    std::string mNumber;
};

void VReadSession::IndexLines()
{
    const char* p = mpBase;
    const char* const pEnd = mpBase + mnSize;
    while (p < pEnd) {
        const void* pFound = std::memchr(p, '\n', static_cast<std::size_t>(pEnd - p));
        if (!pFound) break;
        p = static_cast<const char*>(pFound);
        mNewlines.push_back(static_cast<std::uint32_t>(p - mpBase));
        ++p;
    }
}

// Objects are met in document order, so the line cursor only moves forward.
unsigned int VReadSession::LineOfObject(const char* p)
{
    if (!InBuffer(p)) return 0;
    const std::uint32_t nOffset = static_cast<std::uint32_t>(p - mpBase);
    if (mnLineCursor > 0 && mNewlines[mnLineCursor - 1] >= nOffset) {
        return static_cast<unsigned int>(std::lower_bound(mNewlines.begin(), mNewlines.end(), nOffset) - mNewlines.begin()) + 1;
    }
    while (mnLineCursor < mNewlines.size() && mNewlines[mnLineCursor] < nOffset) ++mnLineCursor;
    return static_cast<unsigned int>(mnLineCursor) + 1;
}

void VReadSession::Error(const char* pAt, std::string message)
{
    if (mStop) return;
    VMdxReadError error;
    error.fileName = mFileName;
    error.message = std::move(message);
    if (pAt && InBuffer(pAt)) {
        const std::uint32_t nOffset = static_cast<std::uint32_t>(pAt - mpBase);
        const auto found = std::lower_bound(mNewlines.begin(), mNewlines.end(), nOffset);
        error.nLine = static_cast<unsigned int>(found - mNewlines.begin()) + 1;
        // The parser writes terminators into the buffer, but only over ASCII
        // delimiters, so counting the characters of the line still works.
        const char* p = found == mNewlines.begin() ? mpBase : mpBase + *(found - 1) + 1;
        unsigned int nColumn = 1;
        for (; p < pAt; ++p)
            if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) ++nColumn;
        error.nColumn = nColumn;
    }
    mErrors.push_back(std::move(error));
    if (mErrors.size() >= mOptions.nMaxErrors) mStop = true;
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

bool VReadSession::Decode(std::wstring& out, const char* pText, VTextMode mode)
{
    NXmlText::VDecodeFailure failure;
    if (NXmlText::AppendDecoded(out, pText, std::strlen(pText), mode, failure)) return true;
    Error(failure.pAt, std::move(failure.message));
    return false;
}

// The text of an element: its pieces of character data joined. Comments and
// processing instructions among them belong to pMarkupOwner when given.
bool VReadSession::DecodeElementText(pugi::xml_node node, std::wstring& out, const char*& pAt, VMdxElement* pMarkupOwner,
                                     bool isRoot)
{
    bool ok = true;
    bool commentTaken = false;
    const char* pEmbedded = node.value();
    if (*pEmbedded) {
        pAt = pEmbedded;
        ok = Decode(out, pEmbedded, VTextMode::Content);
    }
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        switch (child.type()) {
        case pugi::node_pcdata:
        case pugi::node_cdata:
            if (!pAt) pAt = child.value();
            ok = Decode(out, child.value(), child.type() == pugi::node_cdata ? VTextMode::Raw : VTextMode::Content) && ok;
            break;
        case pugi::node_comment:
            CheckComment(child);
            if (pMarkupOwner && !isRoot && !commentTaken) {
                TakeComment(*pMarkupOwner, child);
                commentTaken = true;
            }
            break;
        case pugi::node_pi:
            if (pMarkupOwner) AddProcessingInstruction(*pMarkupOwner, child);
            else Error(StartOf(child), "processing instruction " + Quoted(child.name()) + " has no place in " + Quoted(node.name()));
            break;
        case pugi::node_element:
            Error(StartOf(child), "unknown element " + Quoted(child.name()) + " in " + Quoted(node.name()));
            break;
        default:
            break;
        }
    }
    return ok;
}

void VReadSession::Assign(VMdxElement& owner, const VMdxMemberInfo& member, std::wstring& text, const char* pAt)
{
    switch (member.kind) {
    case VMdxMemberKind::Text:
        member.pSetText(owner, std::move(text));
        return;
    case VMdxMemberKind::UInt: {
        std::uint64_t value = 0;
        const VNumberStatus status = ToNarrowNumber(text) ? ParseMagnitude(mNumber, value) : VNumberStatus::NotANumber;
        if (status == VNumberStatus::NotANumber) return NotANumber(pAt, text);
        if (status == VNumberStatus::OutOfRange || value > std::numeric_limits<unsigned int>::max()) return OutOfRange(pAt);
        member.pSetUInt(owner, static_cast<unsigned int>(value));
        return;
    }
    case VMdxMemberKind::Int: {
        if (!ToNarrowNumber(text)) return NotANumber(pAt, text);
        const bool negative = !mNumber.empty() && mNumber[0] == '-';
        std::uint64_t magnitude = 0;
        const VNumberStatus status = ParseMagnitude(std::string_view(mNumber).substr(negative ? 1 : 0), magnitude);
        if (status == VNumberStatus::NotANumber) return NotANumber(pAt, text);
        const std::uint64_t limit = negative ? 0x80000000ull : 0x7FFFFFFFull;
        if (status == VNumberStatus::OutOfRange || magnitude > limit) return OutOfRange(pAt);
        const std::int64_t value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
        member.pSetInt(owner, static_cast<int>(value));
        return;
    }
    case VMdxMemberKind::Double: {
        if (!ToNarrowNumber(text) || mNumber.empty()) return NotANumber(pAt, text);
        double value = 0.0;
        const char* pEnd = mNumber.data() + mNumber.size();
        const std::from_chars_result result = std::from_chars(mNumber.data(), pEnd, value);
        if (result.ptr != pEnd) return NotANumber(pAt, text);
        if (result.ec == std::errc::result_out_of_range) return OutOfRange(pAt);
        if (result.ec != std::errc()) return NotANumber(pAt, text);
        member.pSetDouble(owner, value);
        return;
    }
    case VMdxMemberKind::Enum: {
        const std::wstring_view trimmed = Trim(text);
        if (trimmed.size() != text.size()) text = std::wstring(trimmed);
        unsigned int value = 0;
        if (member.pEnum->Parse(text, value)) {
            member.pSetUInt(owner, value);
        } else {
            Error(pAt, "'" + NXmlText::Excerpt(NXmlText::Utf8(text)) + "' is not a " + member.pEnum->pName + " (" +
                           member.pEnum->ListTexts() + ")");
        }
        return;
    }
    default:
        return;
    }
}

// The trimmed text in mNumber; false when it holds a character no number has.
bool VReadSession::ToNarrowNumber(std::wstring_view text)
{
    const std::wstring_view trimmed = Trim(text);
    mNumber.clear();
    for (wchar_t c : trimmed) {
        if (c <= 0x20 || c >= 0x7F) return false;
        mNumber += static_cast<char>(c);
    }
    return true;
}

void VReadSession::NotANumber(const char* pAt, std::wstring_view text)
{
    Error(pAt, "'" + NXmlText::Excerpt(NXmlText::Utf8(Trim(text))) + "' is not a number");
}

void VReadSession::OutOfRange(const char* pAt)
{
    Error(pAt, "number " + NXmlText::Excerpt(mNumber) + " out of range");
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
    if (Decode(text, comment.value(), VTextMode::Raw)) element.SetComment(std::move(text));
}

void VReadSession::AddProcessingInstruction(VMdxElement& element, pugi::xml_node pi)
{
    std::wstring name, content;
    if (Decode(name, pi.name(), VTextMode::Raw) && Decode(content, pi.value(), VTextMode::Raw))
        element.EditProcessingInstructions().Add(std::move(name), std::move(content));
}

void VReadSession::RejectAttributes(pugi::xml_node node)
{
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute())
        if (!IsNamespaceDeclaration(attribute.name()))
            Error(attribute.name(), "unknown attribute " + Quoted(attribute.name()) + " in " + Quoted(node.name()));
}

void VReadSession::RejectText(const char* pText, pugi::xml_node container)
{
    const char* p = pText;
    while (NXmlText::IsXmlSpace(static_cast<unsigned char>(*p))) ++p;
    if (!*p) return;
    std::string_view text(p);
    while (!text.empty() && NXmlText::IsXmlSpace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    Error(p, "unexpected text '" + NXmlText::Excerpt(text) + "' in " + Quoted(container.name()));
}

std::uint64_t VReadSession::ReadAttributes(pugi::xml_node node, VMdxElement& element, const VMdxClassInfo& info,
                                           const VClassPlan& plan)
{
    std::uint64_t seen = 0;
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute()) {
        const std::string_view name = attribute.name();
        const auto found = plan.attributes.find(name);
        if (found == plan.attributes.end()) {
            if (!IsNamespaceDeclaration(name))
                Error(attribute.name(), "unknown attribute " + Quoted(name) + " in " + Quoted(node.name()));
            continue;
        }
        const std::uint64_t bit = std::uint64_t{1} << found->second;
        if (seen & bit) {
            Error(attribute.name(), "duplicate attribute " + Quoted(name) + " in " + Quoted(node.name()));
            continue;
        }
        seen |= bit;
        const VMdxMemberInfo& member = info.members[found->second];
        std::wstring text;
        std::wstring& target = member.kind == VMdxMemberKind::Text ? text : Scratch();
        if (Decode(target, attribute.value(), VTextMode::Attribute)) Assign(element, member, target, attribute.value());
    }
    return seen;
}

void VReadSession::StartPart(pugi::xml_node node, VMdxElement& element, const VMdxClassInfo& info, bool isRoot)
{
    element.SetSourceLine(LineOfObject(node.name()));
    VFrame frame;
    frame.node = node;
    frame.next = node.first_child();
    frame.isRoot = isRoot;
    frame.pElement = &element;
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
    const VMdxMemberInfo& member = info.members[static_cast<std::size_t>(plan.nText)];
    std::wstring text;
    std::wstring& target = member.kind == VMdxMemberKind::Text ? text : Scratch();
    const char* pAt = nullptr;
    if (DecodeElementText(node, target, pAt, &element, isRoot)) {
        // A number or enumeration with no text is missing, not wrong.
        if (member.kind == VMdxMemberKind::Text || !IsBlank(target)) {
            Assign(element, member, target, pAt);
            seen |= std::uint64_t{1} << plan.nText;
        }
    } else {
        seen |= std::uint64_t{1} << plan.nText;
    }
    FinishObject(node, info, seen);
}

void VReadSession::Run()
{
    while (!mStack.empty() && !mStop) {
        VFrame& frame = mStack.back();
        if (!frame.next) {
            if (frame.kind == VFrameKind::Object) FinishObject(frame.node, *frame.pClass, frame.seen);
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
            if (frame.pElement && !frame.isRoot && !frame.elementMet && !frame.commentTaken) {
                TakeComment(*frame.pElement, child);
                frame.commentTaken = true;
            }
            break;
        case pugi::node_pi:
            if (frame.pElement) AddProcessingInstruction(*frame.pElement, child);
            else Error(StartOf(child), "processing instruction " + Quoted(child.name()) + " has no place in " + Quoted(frame.node.name()));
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

    const std::string_view name = child.name();
    if (frame.kind == VFrameKind::Strings) {
        std::wstring text;
        if (name != frame.pEntryName) {
            Error(StartOf(child), "unknown element " + Quoted(name) + " in " + Quoted(frame.node.name()));
        } else if (ReadEntry(child, text)) {
            frame.pStrings->Add(NOrvaneSharedUtil::VYAWString(std::move(text)));
        }
        return;
    }
    const auto found = frame.pPlan->elements.find(name);
    if (found == frame.pPlan->elements.end()) {
        Error(StartOf(child), "unknown element " + Quoted(name) + " in " + Quoted(frame.node.name()));
        return;
    }
    const VRule& rule = found->second;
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
    const std::string_view name = child.name();
    const auto found = frame.pPlan->elements.find(name);
    if (found == frame.pPlan->elements.end()) {
        Error(StartOf(child), "unknown element " + Quoted(name) + " in " + Quoted(frame.node.name()));
        return;
    }
    const VRule& rule = found->second;
    const VMdxMemberInfo& member = frame.pClass->members[rule.nMember];
    VMdxElement& owner = *frame.pElement;
    const std::uint64_t bit = std::uint64_t{1} << rule.nMember;
    const bool single = rule.role == VRole::Value || rule.role == VRole::Child || rule.role == VRole::Choice ||
                        rule.role == VRole::Wrapper || rule.role == VRole::StringsWrapper;
    if (single && (frame.seen & bit)) {
        if (rule.role == VRole::Choice)
            Error(StartOf(child), "second choice " + Quoted(name) + " in " + Quoted(frame.node.name()) + ": only one of " +
                                      frame.pPlan->choiceLists[rule.nMember] + " may stand there");
        else
            Error(StartOf(child), "duplicate element " + Quoted(name) + " in " + Quoted(frame.node.name()));
        return;
    }
    frame.seen |= bit;

    switch (rule.role) {
    case VRole::Value:
        ReadValueElement(owner, member, child);
        break;
    case VRole::Child:
    case VRole::Choice:
        StartPart(child, *member.pMakePart(owner, rule.pClass->tag), *rule.pClass, false);
        break;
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
    std::wstring text;
    std::wstring& target = member.kind == VMdxMemberKind::Text ? text : Scratch();
    const char* pAt = nullptr;
    if (DecodeElementText(node, target, pAt, nullptr, false)) Assign(owner, member, target, pAt ? pAt : StartOf(node));
}

bool VReadSession::ReadEntry(pugi::xml_node node, std::wstring& text)
{
    RejectAttributes(node);
    const char* pAt = nullptr;
    return DecodeElementText(node, text, pAt, nullptr, false);
}

void VReadSession::FinishObject(pugi::xml_node node, const VMdxClassInfo& info, std::uint64_t seen)
{
    if (!mOptions.strict) return;
    const std::size_t nMembers = std::min(info.members.size(), kMaxMembers);
    for (std::size_t i = 0; i < nMembers; ++i) {
        if (seen & (std::uint64_t{1} << i)) continue;
        const VMdxMemberInfo& member = info.members[i];
        const bool partnerSeen = member.nPartner >= 0 && (seen & (std::uint64_t{1} << member.nPartner));
        if (member.optional && !partnerSeen) continue;
        std::string what;
        switch (member.kind) {
        case VMdxMemberKind::Collection:
        case VMdxMemberKind::Strings:
            // Members that stand directly may be none at all.
            if (*member.pXmlName) what = "element " + Quoted(member.pXmlName);
            break;
        case VMdxMemberKind::Child:
        case VMdxMemberKind::Choice:
            break;
        case VMdxMemberKind::Text:
            if (member.form != VMdxForm::Text)
                what = (member.form == VMdxForm::Attribute ? "attribute " : "element ") + Quoted(member.pXmlName);
            break;
        default:
            if (member.form == VMdxForm::Text) what = "text";
            else what = (member.form == VMdxForm::Attribute ? "attribute " : "element ") + Quoted(member.pXmlName);
            break;
        }
        if (!what.empty()) Error(StartOf(node), "missing " + what + " in " + Quoted(node.name()));
    }
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

std::unique_ptr<VMdxElement> VReadSession::Read(const VMdxClassInfo* pExpectedRoot)
{
    const unsigned char* pBytes = reinterpret_cast<const unsigned char*>(mpBase);
    if (mnSize >= 2 && ((pBytes[0] == 0xFF && pBytes[1] == 0xFE) || (pBytes[0] == 0xFE && pBytes[1] == 0xFF))) {
        Error(mpBase, "the input is UTF-16; it must be UTF-8");
        return nullptr;
    }
    IndexLines();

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
    if (rootComment) TakeComment(*pRoot, rootComment);
    mStack.reserve(static_cast<std::size_t>(mOptions.nMaxDepth) + 1);
    StartPart(root, *pRoot, *pClass, true);
    Run();
    if (mErrors.empty()) return pRoot;
    // Missing members are found at an element's end; report in text order.
    std::stable_sort(mErrors.begin(), mErrors.end(), [](const VMdxReadError& a, const VMdxReadError& b) {
        return a.nLine != b.nLine ? a.nLine < b.nLine : a.nColumn < b.nColumn;
    });
    return nullptr;
}

VMdxElementReadResult ReadOwnedBuffer(const VMdxReaderOptions& options, std::unique_ptr<char[]> pBuffer, std::size_t nSize,
                                      const std::string& fileName, const VMdxClassInfo* pExpectedRoot)
{
    VMdxElementReadResult result;
    if (nSize >= std::numeric_limits<std::uint32_t>::max()) {
        result.errors.push_back({fileName, 0, 0, "the input is larger than 4 GiB"});
        return result;
    }
    try {
        VReadSession session(options, fileName, pBuffer.get(), nSize);
        result.pElement = session.Read(pExpectedRoot);
        result.errors = std::move(session.Errors());
    } catch (const std::bad_alloc&) {
        result.pElement.reset();
        result.errors.push_back({fileName, 0, 0, "out of memory"});
    }
    return result;
}

VMdxReadResult ToModelResult(VMdxElementReadResult read)
{
    VMdxReadResult result;
    result.pModel.reset(static_cast<VMdx*>(read.pElement.release()));
    result.errors = std::move(read.errors);
    return result;
}

std::unique_ptr<char[]> CopyOf(const char* pData, std::size_t nSize)
{
    std::unique_ptr<char[]> pCopy(new char[nSize + 1]);
    if (nSize) std::memcpy(pCopy.get(), pData, nSize);
    pCopy[nSize] = 0;
    return pCopy;
}

} // namespace

std::string VMdxReadError::ToString() const
{
    if (nLine == 0) return fileName + ": " + message;
    return fileName + ":" + std::to_string(nLine) + ":" + std::to_string(nColumn) + ": " + message;
}

VMdxReader::VMdxReader(VMdxReaderOptions options) : mOptions(options)
{
    if (mOptions.nMaxDepth < 1) mOptions.nMaxDepth = 1;
    if (mOptions.nMaxErrors < 1) mOptions.nMaxErrors = 1;
}

VMdxReadResult VMdxReader::ReadFile(const std::filesystem::path& path) const
{
    const std::string fileName = path.u8string();
    std::ifstream file(path, std::ios::binary);
    if (!file) return ToModelResult({nullptr, {{fileName, 0, 0, "cannot open the file"}}});
    file.seekg(0, std::ios::end);
    const std::streamoff nLength = file.tellg();
    file.seekg(0, std::ios::beg);
    if (nLength < 0) return ToModelResult({nullptr, {{fileName, 0, 0, "cannot read the file"}}});
    const std::size_t nSize = static_cast<std::size_t>(nLength);
    std::unique_ptr<char[]> pBuffer;
    try {
        pBuffer.reset(new char[nSize + 1]);
    } catch (const std::bad_alloc&) {
        return ToModelResult({nullptr, {{fileName, 0, 0, "out of memory"}}});
    }
    if (nSize && !file.read(pBuffer.get(), static_cast<std::streamsize>(nSize)))
        return ToModelResult({nullptr, {{fileName, 0, 0, "cannot read the file"}}});
    pBuffer[nSize] = 0;
    const VMdxClassInfo& root = VMdxSchema::Instance().Of(VMdxTagEnum::VMdx);
    return ToModelResult(ReadOwnedBuffer(mOptions, std::move(pBuffer), nSize, fileName, &root));
}

VMdxReadResult VMdxReader::ReadBuffer(const char* pData, std::size_t nSize, const std::string& fileName) const
{
    const VMdxClassInfo& root = VMdxSchema::Instance().Of(VMdxTagEnum::VMdx);
    try {
        return ToModelResult(ReadOwnedBuffer(mOptions, CopyOf(pData, nSize), nSize, fileName, &root));
    } catch (const std::bad_alloc&) {
        return ToModelResult({nullptr, {{fileName, 0, 0, "out of memory"}}});
    }
}

VMdxElementReadResult VMdxReader::ReadElementBuffer(const char* pData, std::size_t nSize, const std::string& fileName) const
{
    try {
        return ReadOwnedBuffer(mOptions, CopyOf(pData, nSize), nSize, fileName, nullptr);
    } catch (const std::bad_alloc&) {
        return {nullptr, {{fileName, 0, 0, "out of memory"}}};
    }
}

std::vector<std::string> VMdxReader::TableClashes()
{
    return VReadPlan::Instance().Clashes();
}

} // namespace NMDX40
