#pragma once
// One read of an MDX 4.0 document: the walk over the scanned input, the
// texts and values it sets, and the errors it meets.
#include "RoMDX40Model/VMdxReader.h"
#include "RoMDX40Model/VMdxSchema.h"

#include "MdxXmlText.h"
#include "VMdxReaderPlan.h"
#include "VMdxReaderPositions.h"
#include "VXmlScanner.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace NMDX40 {
namespace NReader {

std::string Quoted(std::string_view name);

class VReadSession {
public:
    // Errors, positions and fill-ins go to `result`; its model is left to the caller.
    VReadSession(const VMdxReaderOptions& options, const std::string& fileName, char* pBuffer, std::size_t nSize,
                 VMdxReadResult& result)
        : mOptions(options), mFileName(fileName), mpBase(pBuffer), mnSize(nSize), mSource(pBuffer, nSize),
          mScanner(pBuffer, pBuffer + nSize), mResult(result)
    {
    }

    std::unique_ptr<VMdxElement> Read(const VMdxClassInfo* pExpectedRoot);

private:
    using VTextMode = NXmlText::VTextMode;
    using VToken = VXmlScanner::VToken;
    enum class VFrameKind : unsigned char { Object, Collection, Strings };

    // An element as its start tag shows it.
    struct VTag {
        std::string_view name;
        const char* pStart; // its '<'
    };
    VTag CurrentTag() const { return {mScanner.Name(), mScanner.Start()}; }

    // An element whose children are being read.
    struct VFrame {
        VTag tag;
        VFrameKind kind = VFrameKind::Object;
        bool isRoot = false;
        bool elementMet = false;   // a child element came already
        bool commentTaken = false;
        std::uint64_t seen = 0;    // members met, one bit each
        std::size_t nProbe = 0;    // where the search for the next child's name starts
        VMdxElement* pElement = nullptr; // the object or collection (null for a string list)
        VMdxElement* pMarkupOwner = nullptr; // what takes the comment and processing instructions (null: nothing)
        const VMdxClassInfo* pClass = nullptr;
        const VClassPlan* pPlan = nullptr;
        NOrvaneSharedUtil::VContainerYAWString* pStrings = nullptr;
        const char* pEntryName = nullptr;
    };

    // Places and errors.
    void Error(const char* pAt, std::string message);
    bool KeepsMoreErrors() const { return mResult.errors.size() < mOptions.nMaxErrors; }
    const char* EndOfInput() const { return mnSize ? mpBase + mnSize - 1 : mpBase; }
    // Reports the element of the last start tag and skips it. pPlan and pOnly
    // name what is allowed there (AllowedElementsHint).
    void UnknownElement(const VTag& child, std::string_view container, const VClassPlan* pPlan, const char* pOnly = nullptr);
    // Reports `message` at the element of the last start tag and skips it.
    void RefuseElement(const VTag& child, std::string message);
    void UnknownAttribute(const VXmlAttribute& attribute, std::string_view owner);
    void MisplacedProcessingInstruction(std::string_view container);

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
    // Reads on to the end of the element of the last start tag.
    void GatherText(const VTag& tag, const char*& pAt, VMdxElement* pMarkupOwner, bool isRoot);
    void SetPiece(std::string_view text, VTextMode mode)
    {
        mPieces.Clear();
        mPieces.Add({text.data(), text.size(), mode});
    }
    // Texts of more bytes than this are decoded straight into their place in
    // the model: a large text is held once, in the model, beside the input.
    static constexpr std::size_t kLargeText = 16u << 10;
    std::size_t PiecesSize() const;
    // Into the reused buffer.
    bool DecodePieces(std::wstring_view& text);
    // To pOut, which has room for PiecesSize() units; pOut ends past the text.
    bool DecodePiecesTo(wchar_t*& pOut);
    // The reused buffer, grown by a large value, is not kept for the rest of the read.
    void TrimDecodeBuffer()
    {
        if (mnWideCapacity <= kLargeText) return;
        mpWide.reset();
        mnWideCapacity = 0;
    }
    bool DecodeOne(std::wstring& out, std::string_view text, VTextMode mode);
    bool AssignPieces(VMdxElement& owner, const VMdxMemberInfo& member, const char* pAt, bool textForm);
    void AssignNumber(VMdxElement& owner, const VMdxMemberInfo& member, const char* pAt, std::string_view text);
    void NotANumber(const char* pAt, std::string_view text);

    // Markup that is not content: the comment or processing instruction just scanned.
    void CheckComment();
    // The comment or processing instruction at the scanner, left out; its
    // owner is the innermost object being read (none outside the root).
    void DropMarkup(bool instruction);
    void TakeComment(VMdxElement& element);
    void AddProcessingInstruction(VMdxElement& element);
    // The attributes of the last start tag.
    void RejectAttributes(std::string_view owner);
    void RejectText(std::string_view text, std::string_view container);

    // The document.
    std::unique_ptr<VMdxElement> ReadDocument(const VMdxClassInfo* pExpectedRoot);
    // A token outside the root element; false when the read stops there.
    bool OutsideRoot(VToken token, bool rootSeen);

    // Elements: each call begins at the start tag just scanned.
    void StartPart(const VTag& tag, VMdxElement& element, const VMdxClassInfo& info, bool isRoot);
    std::uint64_t ReadAttributes(const VTag& tag, VMdxElement& element, const VMdxClassInfo& info, const VClassPlan& plan);
    void Run();
    void HandleElement(VFrame& frame, const VTag& child);
    void HandleObjectChild(VFrame& frame, const VTag& child);
    void ReadValueElement(VMdxElement& owner, const VMdxMemberInfo& member, const VTag& tag);
    bool ReadEntry(const VTag& tag, std::wstring& text);
    void FinishObject(const VTag& tag, VMdxElement& element, const VMdxClassInfo& info, std::uint64_t seen);
    // The filled-in members in text order, the first nMaxFilledIn of them; the rest are counted.
    void KeepFirstFilledIn();

    const VMdxReaderOptions& mOptions;
    const std::string& mFileName;
    char* mpBase;
    std::size_t mnSize;
    VSourceIndex mSource;
    VXmlScanner mScanner;
    std::vector<VFrame> mStack;
    VMdxReadResult& mResult;
    VPieces mPieces;
    std::unique_ptr<wchar_t[]> mpWide; // the decoding buffer
    std::size_t mnWideCapacity = 0;
    std::wstring mEnumText;
    std::string mNumber;
};

} // namespace NReader
} // namespace NMDX40
