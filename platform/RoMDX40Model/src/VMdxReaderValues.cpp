// The texts and values of a read: character data gathered, decoded and set
// into value members.
#include "VMdxReaderSession.h"

#include "VMdxReaderNumbers.h"

#include <algorithm>

namespace NMDX40 {
namespace NReader {

namespace {

// Enum is left out on purpose: AssignPieces decodes enumeration texts to wide characters before
// parsing them.
bool IsNumberKind(VMdxMemberKind kind)
{
    return kind == VMdxMemberKind::UInt || kind == VMdxMemberKind::Int || kind == VMdxMemberKind::Double;
}

} // namespace

// Comments, processing instructions: rare, so decoded straight into their own string.
bool VReadSession::DecodeOne(std::wstring& out, std::string_view text, VTextMode mode)
{
    // One wide character per input byte is the room given, so this relies on Decode never writing
    // more than that. Decode moves pEnd on, and the string is then cut to what was written.
    out.resize(text.size());
    wchar_t* const pBegin = &out[0];
    wchar_t* pEnd = pBegin;
    NXmlText::VDecodeFailure failure;
    if (!NXmlText::Decode(pEnd, text.data(), text.size(), mode, failure)) {
        Error(failure.pAt, std::move(failure.message));
        return false;
    }
    out.resize(static_cast<std::size_t>(pEnd - pBegin));
    return true;
}

// Counts source bytes, not characters. The callers use the sum as the upper bound for the decoded
// length.
std::size_t VReadSession::PiecesSize() const
{
    std::size_t nTotal = 0;
    for (std::size_t i = 0; i < mPieces.Count(); ++i) nTotal += mPieces.At(i).nSize;
    return nTotal;
}

// The pieces are written one after another through pOut, which ends behind the last character. A
// bad piece doesn't end the loop, so faults in later pieces are reported in the same pass.
bool VReadSession::DecodePiecesTo(wchar_t*& pOut)
{
    bool ok = true;
    for (std::size_t i = 0; i < mPieces.Count(); ++i) {
        const VPiece& piece = mPieces.At(i);
        NXmlText::VDecodeFailure failure;
        if (!NXmlText::Decode(pOut, piece.pText, piece.nSize, piece.mode, failure)) {
            Error(failure.pAt, std::move(failure.message));
            ok = false;
        }
    }
    return ok;
}

// The view points into mpWide and holds only until the next call that replaces or trims that
// buffer.
bool VReadSession::DecodePieces(std::wstring_view& text)
{
    const std::size_t nTotal = PiecesSize();
    if (nTotal > mnWideCapacity) {
        // A large value gets a buffer of its size, given back after it (TrimDecodeBuffer).
        mnWideCapacity = nTotal > kLargeText ? nTotal : std::min(std::max(nTotal, 2 * mnWideCapacity), kLargeText);
        mpWide.reset(new wchar_t[mnWideCapacity]);
    }
    wchar_t* pOut = mpWide.get();
    const bool ok = DecodePiecesTo(pOut);
    text = std::wstring_view(mpWide.get(), static_cast<std::size_t>(pOut - mpWide.get()));
    return ok;
}

// The pieces of character data of an element into mPieces. Comments and
// processing instructions among them belong to pMarkupOwner when given.
void VReadSession::GatherText(const VTag& tag, const char*& pAt, VMdxElement* pMarkupOwner, bool isRoot)
{
    // The pieces only point at the scanned text. On return the element's end tag has been
    // consumed, so callers push no frame for it.
    mPieces.Clear();
    bool commentTaken = false;
    for (;;) {
        const VToken token = mScanner.Next();
        switch (token) {
        case VToken::Text:
        case VToken::CData: {
            const std::string_view text = mScanner.Text();
            // Set by the first piece only. It stays null for an element without text, and callers
            // then report at the start tag.
            if (!pAt) pAt = text.data();
            // The mode is kept for each piece because one value may mix both kinds: an entity
            // reference is decoded in content but stands literally in CDATA.
            mPieces.Add({text.data(), text.size(), token == VToken::CData ? VTextMode::Raw : VTextMode::Content});
            break;
        }
        case VToken::Comment:
            CheckComment();
            if (pMarkupOwner && !isRoot && !commentTaken) {
                TakeComment(*pMarkupOwner);
                commentTaken = true;
            }
            break;
        case VToken::ProcessingInstruction:
            if (pMarkupOwner) AddProcessingInstruction(*pMarkupOwner);
            else MisplacedProcessingInstruction(tag.name);
            break;
        case VToken::StartTag:
            // This skips the whole child, so the loop goes on inside the same element and text on
            // both sides of the child is joined.
            UnknownElement(CurrentTag(), tag.name, nullptr);
            break;
        default: // its end, or the scan has stopped
            return;
        }
    }
}

// Sets a value member from the gathered pieces. False when a number or
// enumeration that is its element's text (textForm) has no text: it is
// missing then, not wrong.
bool VReadSession::AssignPieces(VMdxElement& owner, const VMdxMemberInfo& member, const char* pAt, bool textForm)
{
    // The short way for the usual number: the bytes are parsed where they stand, without decoding.
    // " 42 " is trimmed to "42".
    if (IsNumberKind(member.kind) && mPieces.Count() == 1 && IsPlainText(mPieces.At(0).pText, mPieces.At(0).nSize)) {
        const std::string_view bytes = NXmlText::TrimSpace(std::string_view(mPieces.At(0).pText, mPieces.At(0).nSize));
        if (textForm && bytes.empty()) return false;
        AssignNumber(owner, member, pAt, bytes);
        return true;
    }
    if (member.kind == VMdxMemberKind::Text) {
        VText value;
        const std::size_t nTotal = PiecesSize();
        if (nTotal > kLargeText) {
            // A large text is decoded straight into the value's own storage, which avoids a second
            // copy by way of mpWide.
            wchar_t* const pBegin = value.Prepare(nTotal);
            wchar_t* pEnd = pBegin;
            // True although nothing was set: the error is recorded, and the member must not be
            // reported as missing too.
            if (!DecodePiecesTo(pEnd)) return true;
            value.Shorten(static_cast<std::size_t>(pEnd - pBegin));
        } else {
            std::wstring_view text;
            if (!DecodePieces(text)) return true;
            value.Assign(text.data(), text.size());
        }
        member.pTakeText(owner, std::move(value));
        return true;
    }
    // However this is left.
    struct VTrim {
        VReadSession& session;
        // Runs on each return below, after the last use of the views into the buffer.
        ~VTrim() { session.TrimDecodeBuffer(); }
    } const trim{*this};
    std::wstring_view text;
    if (!DecodePieces(text)) return true;
    const std::wstring_view trimmed = NXmlText::TrimSpace(text);
    if (textForm && trimmed.empty()) return false;
    if (member.kind == VMdxMemberKind::Enum) {
        mEnumText.assign(trimmed.data(), trimmed.size());
        unsigned int value = 0;
        if (member.pEnum->Parse(mEnumText, value)) {
            member.pSetUInt(owner, value);
        } else {
            Error(pAt, EnumTextError(NXmlText::Excerpt(NXmlText::Utf8(trimmed)), member, owner));
        }
        return true;
    }
    // Reached when the number came in several pieces or isn't plain text, such as "4" followed by
    // a CDATA "2", which gives "42".
    mNumber.clear();
    for (wchar_t c : trimmed) {
        // Only visible ASCII passes, so the narrowing cast below loses nothing. An inner space, as
        // in "1 2", is refused here.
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
    // The member is set only when the status is Ok; after a failure it keeps the value it had.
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
