#include "textout/VUtf8Text.h"

#include "textout/OsMemory.h"

#include <cstdlib>
#include <new>

namespace NOrvaneUtil {
namespace NXml {

namespace {

// A piece's pages are made a step at a time as it fills, each step in one
// call: a fault per page costs several times as much, and a small document
// still takes no more than it uses, give or take a step. Large pages (one
// fault per 2 MiB) were measured too: faster where free 2 MiB pages abound,
// far slower where the system has to make them first, as in a fresh process
// after the model was read (a first Write of 256 MiB took 1.01 to 1.22 s with
// them, 0.57 to 0.62 s with pages made in one call per piece).
constexpr std::size_t kPagesStep = 64u << 10;
} // namespace

VUtf8Text::~VUtf8Text() { Release(0); }

void VUtf8Text::clear() noexcept
{
    for (VPiece& piece : mPieces) piece.nUsed = 0;
    mCurrent = 0;
    mnBytesBefore = 0;
    mPendingHigh = 0;
    if (mPieces.empty()) {
        mpStart = mpEnd = mpCapacityEnd = nullptr;
    } else {
        mpStart = mpEnd = mPieces.front().pStart;
        mpCapacityEnd = mpStart + mPieces.front().nMade;
    }
}

void VUtf8Text::Release(std::size_t nKeepBytes) noexcept
{
    std::size_t nKept = 0;
    std::size_t nKeep = 0;
    while (nKeep < mPieces.size() && nKept + mPieces[nKeep].nBytes <= nKeepBytes) nKept += mPieces[nKeep++].nBytes;
    for (std::size_t i = nKeep; i < mPieces.size(); ++i) NOsMemory::FreePiece(mPieces[i].pStart, mPieces[i].nBytes);
    mPieces.resize(nKeep);
    if (mPieces.empty()) std::vector<VPiece>().swap(mPieces);
    clear();
}

std::size_t VUtf8Text::capacity() const noexcept
{
    std::size_t nBytes = 0;
    for (const VPiece& piece : mPieces) nBytes += piece.nBytes;
    return nBytes;
}

void VUtf8Text::MakePagesUpTo(VPiece& piece, std::size_t nUpTo) noexcept
{
    if (nUpTo <= piece.nMade) return;
    std::size_t nMade = (nUpTo + kPagesStep - 1) / kPagesStep * kPagesStep;
    if (nMade > piece.nBytes) nMade = piece.nBytes;
    NOsMemory::MakePages(piece.pStart + piece.nMade, nMade - piece.nMade);
    piece.nMade = nMade;
}

void VUtf8Text::MakeRoom(std::size_t nBytes)
{
    if (nBytes <= static_cast<std::size_t>(mpCapacityEnd - mpEnd)) return;
    std::size_t next = 0;
    if (!mPieces.empty()) {
        VPiece& piece = mPieces[mCurrent];
        const std::size_t nHeld = static_cast<std::size_t>(mpEnd - mpStart);
        if (nBytes <= piece.nBytes - nHeld) {
            MakePagesUpTo(piece, nHeld + nBytes);
            mpCapacityEnd = mpStart + piece.nMade;
            return;
        }
        if (mpDrain && nBytes <= piece.nBytes) {
            // The full piece out, and its room again for what follows.
            if (nHeld != 0 && !mDrainFailed && !mpDrain->Write(mpStart, nHeld)) mDrainFailed = true;
            mnBytesBefore += nHeld;
            mpEnd = mpStart;
            MakePagesUpTo(piece, nBytes);
            mpCapacityEnd = mpStart + piece.nMade;
            return;
        }
        piece.nUsed = nHeld;
        mnBytesBefore += nHeld;
        next = mCurrent + 1;
    }
    if (next == mPieces.size()) {
        const std::size_t nPiece = next == 0 ? kFirstPieceBytes : kPieceBytes;
        if (nBytes > nPiece) throw std::bad_alloc();  // callers append in steps
        mPieces.reserve(next + 1);
        void* pBlock = NOsMemory::AllocatePiece(nPiece);
        if (pBlock == nullptr) throw std::bad_alloc();
        mPieces.push_back(VPiece{static_cast<char*>(pBlock), nPiece, 0, 0});
    }
    mCurrent = next;
    VPiece& piece = mPieces[mCurrent];
    MakePagesUpTo(piece, nBytes);
    mpStart = mpEnd = piece.pStart;
    mpCapacityEnd = mpStart + piece.nMade;
}

void VUtf8Text::AppendInSteps(const wchar_t* pText, std::size_t nUnits)
{
    // A surrogate pair cut between two steps is joined again, as between two appends.
    while (nUnits != 0) {
        const std::size_t nStep = nUnits < kUnitsPerStep ? nUnits : kUnitsPerStep;
        // One unit of room more than the step needs, which append asks for.
        MakeRoom((nStep + 1) * kMaxBytesPerUnit + kReplacementBytes.size());
        append(pText, nStep);
        pText += nStep;
        nUnits -= nStep;
    }
}

void VUtf8Text::AppendAsciiInSteps(const char* pText, std::size_t nBytes)
{
    constexpr std::size_t kBytesPerStep = kUnitsPerStep * kMaxBytesPerUnit;
    do {
        const std::size_t nStep = nBytes < kBytesPerStep ? nBytes : kBytesPerStep;
        MakeRoom(nStep + kReplacementBytes.size());
        AppendAscii(pText, nStep);
        pText += nStep;
        nBytes -= nStep;
    } while (nBytes != 0);
}

std::string VUtf8Text::bytes() const
{
    std::string text;
    text.reserve(size());
    ForEachPiece([&text](const char* p, std::size_t n) {
        text.append(p, n);
        return true;
    });
    return text;
}

bool VUtf8Text::EndsWith(std::string_view suffix) const noexcept
{
    if (suffix.size() > size()) return false;
    // From the end backwards, across pieces.
    std::size_t nLeft = suffix.size();
    std::size_t i = mCurrent;
    const char* pEnd = mpEnd;
    const char* pStart = mpStart;
    while (nLeft != 0) {
        while (pEnd == pStart) {
            --i;
            pStart = mPieces[i].pStart;
            pEnd = pStart + mPieces[i].nUsed;
        }
        if (*--pEnd != suffix[--nLeft]) return false;
    }
    return true;
}

void VUtf8Text::ResolvePending() noexcept
{
    mpEnd = NUtf8::EncodeCodePoint(NUtf8::kReplacement, mpEnd);
    mPendingHigh = 0;
}

void VUtf8Text::AppendSlow(const wchar_t* p, const wchar_t* pEnd) noexcept
{
    mpEnd = NUtf8::EncodeUnits(p, pEnd, mpEnd, mPendingHigh, mCrLf);
}

bool VUtf8Text::AsciiForm(std::wstring_view text, std::string& bytes) const
{
    bytes.clear();
    for (const wchar_t c : text) {
        const VUnit u = static_cast<VUnit>(c);
        if (u >= 0x80) return false;
        if (u == L'\n' && mCrLf) bytes.push_back('\r');
        bytes.push_back(static_cast<char>(u));
    }
    return true;
}

std::string VUtf8Text::Utf8() const
{
    std::string text = bytes();
    if (mPendingHigh != 0) text.append(kReplacementBytes);
    return text;
}

} // namespace NXml
} // namespace NOrvaneUtil
