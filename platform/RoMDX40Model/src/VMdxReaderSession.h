#pragma once
// One read of an MDX 4.0 document: the tree walk over the parsed input, the
// texts and values it sets, and the errors it meets.
#include "RoMDX40Model/VMdxReader.h"
#include "RoMDX40Model/VMdxSchema.h"

#include "MdxXmlText.h"
#include "VMdxReaderPlan.h"
#include "VMdxReaderPositions.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <cstring>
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
        : mOptions(options), mFileName(fileName), mpBase(pBuffer), mnSize(nSize), mSource(pBuffer, nSize), mResult(result)
    {
    }

    std::unique_ptr<VMdxElement> Read(const VMdxClassInfo* pExpectedRoot);

private:
    using VTextMode = NXmlText::VTextMode;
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
        VMdxElement* pMarkupOwner = nullptr; // what takes the comment and processing instructions (null: nothing)
        const VMdxClassInfo* pClass = nullptr;
        const VClassPlan* pPlan = nullptr;
        NOrvaneSharedUtil::VContainerYAWString* pStrings = nullptr;
        const char* pEntryName = nullptr;
    };

    // Places and errors.
    void Error(const char* pAt, std::string message);
    bool KeepsMoreErrors() const { return mResult.errors.size() < mOptions.nMaxErrors; }
    static const char* StartOf(pugi::xml_node node);
    // pPlan and pOnly name what is allowed there (AllowedElementsHint).
    void UnknownElement(pugi::xml_node child, pugi::xml_node container, const VClassPlan* pPlan, const char* pOnly = nullptr);
    void UnknownAttribute(pugi::xml_attribute attribute, pugi::xml_node owner);
    void MisplacedProcessingInstruction(pugi::xml_node pi, pugi::xml_node container);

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
    void FinishObject(pugi::xml_node node, VMdxElement& element, const VMdxClassInfo& info, std::uint64_t seen);

    const VMdxReaderOptions& mOptions;
    const std::string& mFileName;
    char* mpBase;
    std::size_t mnSize;
    VSourceIndex mSource;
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
