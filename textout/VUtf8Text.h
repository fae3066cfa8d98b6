#pragma once
#include "textout/IByteSink.h"
#include "textout/Utf8Encode.h"

#include <cstddef>
#include <cstring>
#include <cwchar>
#include <string>
#include <string_view>
#include <vector>

namespace NOrvaneUtil {
namespace NXml {

// The growable text that collects a document: wide text goes in, UTF-8 bytes
// are held. Encoding while appending keeps one byte per output byte in memory
// (a wide copy would take four where wchar_t has 32 bits) and leaves nothing
// to convert when the document is written.
//
// The bytes are those the whole wide text would give in one conversion: a
// surrogate pair becomes one 4-byte sequence, also when its halves arrive in
// two appends or in two 32-bit units; an unpaired half and a value above
// U+10FFFF become U+FFFD. A high surrogate that ends an append is held back
// until the next unit shows whether it has a partner.
//
// The bytes are held in a list of pieces of fixed sizes (1 MiB, then 2 MiB
// each): growing copies nothing, the pieces go to the file as they stand, and
// the first piece is kept for the next document. A wide text longer than a
// piece takes is appended in steps. The names follow std::wstring so that the
// escaping routines serve both.
class VUtf8Text {
public:
    VUtf8Text() = default;
    VUtf8Text(const VUtf8Text&) = delete;
    VUtf8Text& operator=(const VUtf8Text&) = delete;
    ~VUtf8Text();

    // Wide units. pText must not point into this text.
    void append(const wchar_t* pText, std::size_t nUnits)
    {
        // Room for the worst case, and for a held-back half becoming U+FFFD.
        if (nUnits >= static_cast<std::size_t>(mpCapacityEnd - mpEnd) / kMaxBytesPerUnit) {
            AppendInSteps(pText, nUnits);
            return;
        }
        const wchar_t* const pTextEnd = pText + nUnits;
        if (mPendingHigh != 0) {
            AppendSlow(pText, pTextEnd);
            return;
        }
        char* pOut = mpEnd;
        // Eight units at a time while they are all plain ASCII: loops of a
        // fixed length without an early exit, which the compiler turns into
        // vector instructions.
        while (pTextEnd - pText >= kBlockUnits) {
            VUnit any = 0;
            bool lineFeed = false;
            for (int i = 0; i < kBlockUnits; ++i) {
                any |= static_cast<VUnit>(pText[i]);
                lineFeed |= pText[i] == L'\n';
            }
            if (any >= 0x80 || (lineFeed && mCrLf)) break;
            for (int i = 0; i < kBlockUnits; ++i) pOut[i] = static_cast<char>(pText[i]);
            pText += kBlockUnits;
            pOut += kBlockUnits;
        }
        for (; pText != pTextEnd; ++pText) {
            const VUnit u = static_cast<VUnit>(*pText);
            if (u >= 0x80 || (u == L'\n' && mCrLf)) {
                mpEnd = pOut;
                AppendSlow(pText, pTextEnd);
                return;
            }
            *pOut++ = static_cast<char>(u);
        }
        mpEnd = pOut;
    }
    void append(const wchar_t* pText) { append(pText, std::wcslen(pText)); }
    void append(const std::wstring& text) { append(text.data(), text.size()); }
    void append(std::wstring_view text) { append(text.data(), text.size()); }
    void push_back(wchar_t c) { append(&c, 1); }

    // A short zero-terminated text (a tag name), without measuring it first.
    void AppendShort(const wchar_t* pText)
    {
        if (mPendingHigh == 0) {
            char* pOut = mpEnd;
            // Plain ASCII units as long as the piece has room for them.
            for (std::size_t nRoom = static_cast<std::size_t>(mpCapacityEnd - mpEnd); nRoom > kMaxBytesPerUnit + kReplacementBytes.size(); --nRoom) {
                const VUnit u = static_cast<VUnit>(*pText);
                if (u == 0) {
                    mpEnd = pOut;
                    return;
                }
                if (u >= 0x80 || u == L'\n') break;
                *pOut++ = static_cast<char>(u);
                ++pText;
            }
            mpEnd = pOut;
        }
        append(pText);
    }

    // ASCII bytes as the text holds them (number texts, and what AsciiForm
    // gave), copied as they are: an LF among them is not made CR LF.
    void AppendAscii(const char* pText, std::size_t nBytes)
    {
        if (nBytes + kReplacementBytes.size() > static_cast<std::size_t>(mpCapacityEnd - mpEnd)) {
            AppendAsciiInSteps(pText, nBytes);
            return;
        }
        if (mPendingHigh != 0) ResolvePending();
        // Delimiters and numbers are a few bytes: a loop, not a library call.
        if (nBytes <= kInlineCopyBytes) {
            for (std::size_t i = 0; i < nBytes; ++i) mpEnd[i] = pText[i];
        } else {
            std::memcpy(mpEnd, pText, nBytes);
        }
        mpEnd += nBytes;
    }
    void AppendAscii(const std::string& bytes) { AppendAscii(bytes.data(), bytes.size()); }

    // For a loop that encodes ASCII as it goes: room for nBytes more bytes
    // (a few hundred at most), where the text ends. Only while no half is
    // held back; EndDirect says where the bytes written there end.
    char* BeginDirect(std::size_t nBytes)
    {
        if (nBytes > static_cast<std::size_t>(mpCapacityEnd - mpEnd)) MakeRoom(nBytes);
        return mpEnd;
    }
    void EndDirect(char* pEnd) noexcept { mpEnd = pEnd; }

    // Whether each LF appended is held as CR LF, the line end of the output
    // file: converted where it comes in, the bytes go to the file as they are.
    void SetLineFeedsAsCrLf(bool crLf) noexcept { mCrLf = crLf; }
    bool LineFeedsAsCrLf() const noexcept { return mCrLf; }

    // The bytes that appending `text` would add, when it is all ASCII, for
    // AppendAscii; false otherwise.
    bool AsciiForm(std::wstring_view text, std::string& bytes) const;

    // From now on each piece, as it fills, goes to pSink and is filled again:
    // the text holds at most a piece, and ForEachPiece gives what came after
    // the last one. Null: every piece is kept. Once the sink refuses, the
    // bytes after are dropped and DrainFailed says so.
    void DrainInto(NOrvaneUtil::IByteSink* pSink) noexcept
    {
        mpDrain = pSink;
        mDrainFailed = false;
    }
    bool DrainFailed() const noexcept { return mDrainFailed; }

    // Empties the text; its storage is kept for the next document.
    void clear() noexcept;
    // Empties the text and gives back the pieces beyond the first nKeepBytes
    // of storage.
    void Release(std::size_t nKeepBytes) noexcept;

    // The start of the storage (its first piece), null when there is none.
    const char* data() const noexcept { return mPieces.empty() ? nullptr : mPieces.front().pStart; }
    std::size_t size() const noexcept { return mnBytesBefore + static_cast<std::size_t>(mpEnd - mpStart); }
    std::size_t capacity() const noexcept;
    bool empty() const noexcept { return size() == 0 && mPendingHigh == 0; }
    // The bytes so far, without a high surrogate still waiting for its partner.
    std::string bytes() const;
    // Whether the bytes so far end with `suffix`.
    bool EndsWith(std::string_view suffix) const noexcept;
    // Calls write(pBytes, nBytes) for each piece that holds bytes, in order,
    // until one returns false; returns false then.
    template <class Write>
    bool ForEachPiece(Write write) const
    {
        for (std::size_t i = 0; i < mPieces.size() && i <= mCurrent; ++i) {
            const std::size_t nUsed = i == mCurrent ? static_cast<std::size_t>(mpEnd - mpStart) : mPieces[i].nUsed;
            if (nUsed != 0 && !write(static_cast<const char*>(mPieces[i].pStart), nUsed)) return false;
        }
        return true;
    }
    // True while the last unit appended is a high surrogate, held back.
    bool HasPendingHalf() const noexcept { return mPendingHigh != 0; }
    // The bytes of the whole text: those held, and U+FFFD for a half held back.
    std::string Utf8() const;
    // The UTF-8 form of U+FFFD, what a half held back at the end becomes.
    static constexpr std::string_view kReplacementBytes = NUtf8::kReplacementBytes;

private:
    using VUnit = NUtf8::VUnit;
    static constexpr std::size_t kMaxBytesPerUnit = NUtf8::kMaxBytesPerUnit;
    static constexpr int kBlockUnits = 8;
    static constexpr std::size_t kInlineCopyBytes = 16;

    struct VPiece {
        char* pStart;
        std::size_t nBytes;
        std::size_t nUsed;  // bytes held, for the pieces before the current one
        std::size_t nMade;  // bytes from the start whose pages are made
    };
    static constexpr std::size_t kFirstPieceBytes = 1u << 20;
    static constexpr std::size_t kPieceBytes = 2u << 20;
    // Units appended in one step: their worst case fits in a fresh piece.
    static constexpr std::size_t kUnitsPerStep = 64u << 10;

    void AppendInSteps(const wchar_t* pText, std::size_t nUnits);
    void AppendAsciiInSteps(const char* pText, std::size_t nBytes);
    // Goes on in the next piece (taken or made) when the current one has no
    // room for nBytes more; throws std::bad_alloc when there is no memory.
    void MakeRoom(std::size_t nBytes);
    void MakePagesUpTo(VPiece& piece, std::size_t nUpTo) noexcept;
    // Encodes [p, pEnd) from the first unit that is not ASCII, or with a half held back.
    void AppendSlow(const wchar_t* p, const wchar_t* pEnd) noexcept;
    void ResolvePending() noexcept;

    std::vector<VPiece> mPieces;
    std::size_t mCurrent = 0;       // the piece being filled
    std::size_t mnBytesBefore = 0;  // bytes held in the pieces before it
    // The current piece: its start, the end of its bytes, its end.
    char* mpStart = nullptr;
    char* mpEnd = nullptr;
    char* mpCapacityEnd = nullptr;
    char32_t mPendingHigh = 0;  // a high surrogate held back, 0 when none
    bool mCrLf = false;
    NOrvaneUtil::IByteSink* mpDrain = nullptr;
    bool mDrainFailed = false;
};

} // namespace NXml
} // namespace NOrvaneUtil
