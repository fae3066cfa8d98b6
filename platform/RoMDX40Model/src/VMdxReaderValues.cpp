// The texts and values of a read: character data gathered, decoded and set
// into value members.
#include "VMdxReaderSession.h"

#include "VMdxReaderNumbers.h"

#include <algorithm>

namespace NMDX40 {
namespace NReader {

namespace {

bool IsNumberKind(VMdxMemberKind kind)
{
    return kind == VMdxMemberKind::UInt || kind == VMdxMemberKind::Int || kind == VMdxMemberKind::Double;
}

} // namespace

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
            else MisplacedProcessingInstruction(child, node);
            break;
        case pugi::node_element:
            UnknownElement(child, node, nullptr);
            break;
        default:
            break;
        }
    }
}

// Sets a value member from the gathered pieces. False when a number or
// enumeration that is its element's text (textForm) has no text: it is
// missing then, not wrong.
bool VReadSession::AssignPieces(VMdxElement& owner, const VMdxMemberInfo& member, const char* pAt, bool textForm)
{
    if (IsNumberKind(member.kind) && mPieces.Count() == 1 && IsPlainText(mPieces.At(0).pText, mPieces.At(0).nSize)) {
        const std::string_view bytes = NXmlText::TrimSpace(std::string_view(mPieces.At(0).pText, mPieces.At(0).nSize));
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
    const std::wstring_view trimmed = NXmlText::TrimSpace(text);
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
    VNumberStatus status = VNumberStatus::NotANumber;
    switch (member.kind) {
    case VMdxMemberKind::UInt: {
        unsigned int value = 0;
        status = ParseUInt(text, value);
        if (status == VNumberStatus::Ok) member.pSetUInt(owner, value);
        break;
    }
    case VMdxMemberKind::Int: {
        int value = 0;
        status = ParseInt(text, value);
        if (status == VNumberStatus::Ok) member.pSetInt(owner, value);
        break;
    }
    case VMdxMemberKind::Double: {
        double value = 0.0;
        status = ParseDouble(text, value);
        if (status == VNumberStatus::Ok) member.pSetDouble(owner, value);
        break;
    }
    default:
        return;
    }
    if (status == VNumberStatus::NotANumber) NotANumber(pAt, text);
    else if (status == VNumberStatus::OutOfRange) Error(pAt, "number " + NXmlText::Excerpt(text) + " out of range");
}

void VReadSession::NotANumber(const char* pAt, std::string_view text)
{
    Error(pAt, "'" + NXmlText::Excerpt(text) + "' is not a number");
}

} // namespace NReader
} // namespace NMDX40
