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

struct VNamedRule {
    const char* pName;
    VRule rule;
};

struct VNamedAttribute {
    const char* pName;
    unsigned short nMember;
};

// Names in member order. Children mostly come in that order too, so a search
// that starts where the last one ended finds them at the first or second probe.
template <class T>
const T* FindNamed(const std::vector<T>& list, const char* pName, std::size_t& nProbe)
{
    const std::size_t nCount = list.size();
    std::size_t i = nProbe < nCount ? nProbe : 0;
    for (std::size_t k = 0; k < nCount; ++k) {
        const T& entry = list[i];
        const char* pA = entry.pName;
        const char* pB = pName;
        while (*pA && *pA == *pB) ++pA, ++pB;
        if (*pA == *pB) {
            nProbe = i;
            return &entry;
        }
        if (++i == nCount) i = 0;
    }
    return nullptr;
}

struct VClassPlan {
    std::vector<VNamedRule> elements;
    std::vector<VNamedAttribute> attributes;
    int nText = -1;
    std::vector<std::string> choiceLists; // per member: the alternatives' names of a choice
};

constexpr std::size_t kMaxMembers = 64;

// Places are kept as 32-bit offsets.
constexpr std::uint64_t kMaxInput = std::numeric_limits<std::uint32_t>::max(); // one bit each in a frame's record of members met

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
    void AddElement(const VMdxClassInfo& owner, VClassPlan& plan, const char* pName, VRule rule);
    void AddAttribute(const VMdxClassInfo& owner, VClassPlan& plan, const char* pName, unsigned short nMember);

    std::vector<VClassPlan> mPlans;
    std::vector<std::string> mClashes;
};

void VReadPlan::AddElement(const VMdxClassInfo& owner, VClassPlan& plan, const char* pName, VRule rule)
{
    std::size_t nProbe = 0;
    if (!*pName || FindNamed(plan.elements, pName, nProbe))
        mClashes.push_back(std::string(owner.pClassName) + ": element '" + pName + "' has two meanings");
    else
        plan.elements.push_back({pName, rule});
}

void VReadPlan::AddAttribute(const VMdxClassInfo& owner, VClassPlan& plan, const char* pName, unsigned short nMember)
{
    std::size_t nProbe = 0;
    if (!*pName || IsNamespaceDeclaration(pName) || FindNamed(plan.attributes, pName, nProbe))
        mClashes.push_back(std::string(owner.pClassName) + ": attribute '" + pName + "' has two meanings");
    else
        plan.attributes.push_back({pName, nMember});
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
                    AddElement(info, plan, member.xmlName.c_str(), {VRole::Member, 0, &member});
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
                    AddElement(info, plan, alternative.xmlName.c_str(), {VRole::Choice, n, &alternative});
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
                            AddElement(info, plan, member.xmlName.c_str(), {VRole::DirectMember, n, &member});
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
        std::size_t nProbe = 0;    // where the search for the next child's name starts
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

    // Texts: an element's pieces of character data are gathered first and
    // decoded into one reused buffer, then copied once into the model.
    struct VPiece {
        const char* pText;
        std::size_t nSize;
        VTextMode mode;
    };
    // Mostly one piece, rarely more: a few in place, the rest beside.
    class VPieces {
    public:
        void Clear()
        {
            mnCount = 0;
            mMore.clear();
        }
        void Add(const VPiece& piece)
        {
            if (mnCount < kInPlace) mInPlace[mnCount] = piece;
            else mMore.push_back(piece);
            ++mnCount;
        }
        std::size_t Count() const { return mnCount; }
        const VPiece& At(std::size_t i) const { return i < kInPlace ? mInPlace[i] : mMore[i - kInPlace]; }

    private:
        static constexpr std::size_t kInPlace = 4;
        VPiece mInPlace[kInPlace] = {};
        std::size_t mnCount = 0;
        std::vector<VPiece> mMore;
    };
    void GatherText(pugi::xml_node node, const char*& pAt, VMdxElement* pMarkupOwner, bool isRoot);
    void SetPiece(const char* pText, VTextMode mode)
    {
        mPieces.Clear();
        mPieces.Add({pText, std::strlen(pText), mode});
    }
    bool DecodePieces(std::wstring_view& text);
    bool DecodeOne(std::wstring& out, const char* pText, VTextMode mode);
    bool AssignPieces(VMdxElement& owner, const VMdxMemberInfo& member, const char* pAt, bool textForm);
    void AssignNumber(VMdxElement& owner, const VMdxMemberInfo& member, const char* pAt, std::string_view text);
    void NotANumber(const char* pAt, std::string_view text);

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
    VPieces mPieces;
    std::unique_ptr<wchar_t[]> mpWide; // the decoding buffer
    std::size_t mnWideCapacity = 0;
    std::wstring mEnumText;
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

// Comments, processing instructions: rare, so decoded straight into their own string.
bool VReadSession::DecodeOne(std::wstring& out, const char* pText, VTextMode mode)
{
    const std::size_t nSize = std::strlen(pText);
    out.resize(nSize);
    wchar_t* const pBegin = &out[0];
    wchar_t* pEnd = pBegin;
    NXmlText::VDecodeFailure failure;
    if (!NXmlText::Decode(pEnd, pText, nSize, mode, failure)) {
        Error(failure.pAt, std::move(failure.message));
        return false;
    }
    out.resize(static_cast<std::size_t>(pEnd - pBegin));
    return true;
}

bool VReadSession::DecodePieces(std::wstring_view& text)
{
    std::size_t nTotal = 0;
    for (std::size_t i = 0; i < mPieces.Count(); ++i) nTotal += mPieces.At(i).nSize;
    if (nTotal > mnWideCapacity) {
        mnWideCapacity = std::max(nTotal, 2 * mnWideCapacity);
        mpWide.reset(new wchar_t[mnWideCapacity]);
    }
    bool ok = true;
    wchar_t* pOut = mpWide.get();
    for (std::size_t i = 0; i < mPieces.Count(); ++i) {
        const VPiece& piece = mPieces.At(i);
        NXmlText::VDecodeFailure failure;
        if (!NXmlText::Decode(pOut, piece.pText, piece.nSize, piece.mode, failure)) {
            Error(failure.pAt, std::move(failure.message));
            ok = false;
        }
    }
    text = std::wstring_view(mpWide.get(), static_cast<std::size_t>(pOut - mpWide.get()));
    return ok;
}

// The pieces of character data of an element into mPieces. Comments and
// processing instructions among them belong to pMarkupOwner when given.
void VReadSession::GatherText(pugi::xml_node node, const char*& pAt, VMdxElement* pMarkupOwner, bool isRoot)
{
    mPieces.Clear();
    bool commentTaken = false;
    const char* pEmbedded = node.value();
    if (*pEmbedded) {
        pAt = pEmbedded;
        mPieces.Add({pEmbedded, std::strlen(pEmbedded), VTextMode::Content});
    }
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        switch (child.type()) {
        case pugi::node_pcdata:
        case pugi::node_cdata:
            if (!pAt) pAt = child.value();
            mPieces.Add({child.value(), std::strlen(child.value()),
                               child.type() == pugi::node_cdata ? VTextMode::Raw : VTextMode::Content});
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
}

// Printable ASCII and white space only: a number can be parsed from the bytes as they are.
bool IsPlainText(const char* p, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        if ((c <= 0x20 && !NXmlText::IsXmlSpace(c)) || c >= 0x7F || c == '&') return false;
    }
    return true;
}

bool IsNumberKind(VMdxMemberKind kind)
{
    return kind == VMdxMemberKind::UInt || kind == VMdxMemberKind::Int || kind == VMdxMemberKind::Double;
}

// Sets a value member from the gathered pieces. False when a number or
// enumeration that is its element's text (textForm) has no text: it is
// missing then, not wrong.
bool VReadSession::AssignPieces(VMdxElement& owner, const VMdxMemberInfo& member, const char* pAt, bool textForm)
{
    if (IsNumberKind(member.kind) && mPieces.Count() == 1 && IsPlainText(mPieces.At(0).pText, mPieces.At(0).nSize)) {
        std::string_view bytes(mPieces.At(0).pText, mPieces.At(0).nSize);
        while (!bytes.empty() && NXmlText::IsXmlSpace(static_cast<unsigned char>(bytes.front()))) bytes.remove_prefix(1);
        while (!bytes.empty() && NXmlText::IsXmlSpace(static_cast<unsigned char>(bytes.back()))) bytes.remove_suffix(1);
        if (textForm && bytes.empty()) return false;
        AssignNumber(owner, member, pAt, bytes);
        return true;
    }
    std::wstring_view text;
    if (!DecodePieces(text)) return true;
    if (member.kind == VMdxMemberKind::Text) {
        member.pSetText(owner, std::wstring(text));
        return true;
    }
    const std::wstring_view trimmed = Trim(text);
    if (textForm && trimmed.empty()) return false;
    if (member.kind == VMdxMemberKind::Enum) {
        mEnumText.assign(trimmed.data(), trimmed.size());
        unsigned int value = 0;
        if (member.pEnum->Parse(mEnumText, value)) {
            member.pSetUInt(owner, value);
        } else {
            Error(pAt, "'" + NXmlText::Excerpt(NXmlText::Utf8(trimmed)) + "' is not a " + member.pEnum->pName + " (" +
                           member.pEnum->ListTexts() + ")");
        }
        return true;
    }
    mNumber.clear();
    for (wchar_t c : trimmed) {
        if (c <= 0x20 || c >= 0x7F) {
            NotANumber(pAt, NXmlText::Utf8(trimmed));
            return true;
        }
        mNumber += static_cast<char>(c);
    }
    AssignNumber(owner, member, pAt, mNumber);
    return true;
}

// Sets a number member from its trimmed text.
void VReadSession::AssignNumber(VMdxElement& owner, const VMdxMemberInfo& member, const char* pAt, std::string_view text)
{
    auto outOfRange = [this, pAt, text]() { Error(pAt, "number " + NXmlText::Excerpt(text) + " out of range"); };
    switch (member.kind) {
    case VMdxMemberKind::UInt: {
        std::uint64_t value = 0;
        const VNumberStatus status = ParseMagnitude(text, value);
        if (status == VNumberStatus::NotANumber) return NotANumber(pAt, text);
        if (status == VNumberStatus::OutOfRange || value > std::numeric_limits<unsigned int>::max()) return outOfRange();
        member.pSetUInt(owner, static_cast<unsigned int>(value));
        return;
    }
    case VMdxMemberKind::Int: {
        const bool negative = !text.empty() && text[0] == '-';
        std::uint64_t magnitude = 0;
        const VNumberStatus status = ParseMagnitude(text.substr(negative ? 1 : 0), magnitude);
        if (status == VNumberStatus::NotANumber) return NotANumber(pAt, text);
        const std::uint64_t limit = negative ? 0x80000000ull : 0x7FFFFFFFull;
        if (status == VNumberStatus::OutOfRange || magnitude > limit) return outOfRange();
        const std::int64_t value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
        member.pSetInt(owner, static_cast<int>(value));
        return;
    }
    case VMdxMemberKind::Double: {
        double value = 0.0;
        const char* pEnd = text.data() + text.size();
        const std::from_chars_result result = std::from_chars(text.data(), pEnd, value);
        if (text.empty() || result.ptr != pEnd) return NotANumber(pAt, text);
        if (result.ec == std::errc::result_out_of_range) return outOfRange();
        if (result.ec != std::errc()) return NotANumber(pAt, text);
        member.pSetDouble(owner, value);
        return;
    }
    default:
        return;
    }
}

void VReadSession::NotANumber(const char* pAt, std::string_view text)
{
    Error(pAt, "'" + NXmlText::Excerpt(text) + "' is not a number");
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
    std::size_t nProbe = 0;
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute()) {
        const char* pName = attribute.name();
        const VNamedAttribute* pFound = FindNamed(plan.attributes, pName, nProbe);
        if (!pFound) {
            if (!IsNamespaceDeclaration(pName))
                Error(pName, "unknown attribute " + Quoted(pName) + " in " + Quoted(node.name()));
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
    const char* pAt = nullptr;
    GatherText(node, pAt, &element, isRoot);
    if (AssignPieces(element, info.members[static_cast<std::size_t>(plan.nText)], pAt ? pAt : StartOf(node), true))
        seen |= std::uint64_t{1} << plan.nText;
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
    const VNamedRule* pFound = FindNamed(frame.pPlan->elements, child.name(), frame.nProbe);
    if (!pFound) {
        Error(StartOf(child), "unknown element " + Quoted(name) + " in " + Quoted(frame.node.name()));
        return;
    }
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
    if (!pFound) {
        Error(StartOf(child), "unknown element " + Quoted(pName) + " in " + Quoted(frame.node.name()));
        return;
    }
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
    // The parser would stop at a NUL and leave the rest unread.
    if (const void* pNul = std::memchr(mpBase, 0, mnSize)) {
        mNewlines.reserve(mnSize / 32);
        IndexLines();
        Error(static_cast<const char*>(pNul), "character U+0000 is not allowed in XML");
        return nullptr;
    }
    mNewlines.reserve(mnSize / 32);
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
    if (nSize >= kMaxInput) {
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
    auto failure = [&fileName](const char* pMessage) { return ToModelResult({nullptr, {{fileName, 0, 0, pMessage}}}); };
    std::ifstream file(path, std::ios::binary);
    if (!file) return failure("cannot open the file");
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return failure("cannot read the file: it is not a regular file");
    file.seekg(0, std::ios::end);
    const std::streamoff nLength = file.tellg();
    file.seekg(0, std::ios::beg);
    if (nLength < 0) return failure("cannot read the file");
    if (static_cast<std::uint64_t>(nLength) >= kMaxInput) return failure("the input is larger than 4 GiB");
    const std::size_t nSize = static_cast<std::size_t>(nLength);
    std::unique_ptr<char[]> pBuffer;
    try {
        pBuffer.reset(new char[nSize + 1]);
    } catch (const std::bad_alloc&) {
        return failure("out of memory");
    }
    if (nSize && !file.read(pBuffer.get(), static_cast<std::streamsize>(nSize))) return failure("cannot read the file");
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
