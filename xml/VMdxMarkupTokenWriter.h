#pragma once
#include "textout/VMdxSmartSerializer.h"
#include "xml/VMdxXMLLexicalMarkup.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace NOrvaneUtil {
namespace NXml {

// Turns start tags, attributes, content and end tags into markup text appended
// to a serializer. Texts are zero-terminated and never null. A `noLineBreak` of
// zero writes the line break at that point; `sameLine` non-zero writes the
// attribute separator instead of a line break; `closeMode` 1 closes a start tag.
class IMarkupTokenWriter {
public:
    virtual ~IMarkupTokenWriter() = default;
    virtual ILexicalMarkup& GetLexicalMarkup() = 0;
    virtual ISerializer& GetSerializer() = 0;
    virtual void WriteAttribute(const wchar_t* pName, const wchar_t* pValue) = 0;
    virtual void WriteBoolAttribute(const wchar_t* pName, bool value) = 0;
    virtual void WriteDoubleAttribute(const wchar_t* pName, double value) = 0;
    virtual void WriteIntAttribute(const wchar_t* pName, std::int32_t value) = 0;
    virtual void WriteUIntAttribute(const wchar_t* pName, std::uint32_t value) = 0;
    virtual void OpenElement(const wchar_t* pName, int closeMode, int noLineBreak) = 0;
    virtual void EndElement(const wchar_t* pName, int noLineBreak) = 0;
    virtual void CloseStartTag(int noLineBreak) = 0;
    virtual void StartDeclaration(const wchar_t* pKeyword, int sameLine) = 0;
    virtual void WriteDeclarationText(const wchar_t* pText, int noLineBreak) = 0;
    virtual void EndDeclaration(int noLineBreak) = 0;
    virtual void WriteText(const wchar_t* pText) = 0;
    virtual void StartComment(int noLineBreak) = 0;
    virtual void WriteCommentText(const wchar_t* pText, int noLineBreak) = 0;
    virtual void EndComment(int noLineBreak) = 0;
    virtual void WriteEntityDeclaration(const wchar_t* pName, const wchar_t* pValue, int noLineBreak) = 0;
};

// A flat token writer: no indentation, every delimiter asked for at each use.
class VMarkupTokenWriter : public IMarkupTokenWriter {
public:
    // Both are only stored: they may be constructed after this object.
    VMarkupTokenWriter(ILexicalMarkup* pLexicalMarkup, ISerializer* pSerializer);
    VMarkupTokenWriter(const VMarkupTokenWriter&) = delete;
    VMarkupTokenWriter& operator=(const VMarkupTokenWriter&) = delete;
    ~VMarkupTokenWriter() override = default;

    ILexicalMarkup& GetLexicalMarkup() override;
    ISerializer& GetSerializer() override;
    void WriteAttribute(const wchar_t* pName, const wchar_t* pValue) override;
    void WriteBoolAttribute(const wchar_t* pName, bool value) override;
    void WriteDoubleAttribute(const wchar_t* pName, double value) override;
    void WriteIntAttribute(const wchar_t* pName, std::int32_t value) override;
    void WriteUIntAttribute(const wchar_t* pName, std::uint32_t value) override;
    void OpenElement(const wchar_t* pName, int closeMode, int noLineBreak) override;
    void EndElement(const wchar_t* pName, int noLineBreak) override;
    void CloseStartTag(int noLineBreak) override;
    void StartDeclaration(const wchar_t* pKeyword, int sameLine) override;
    void WriteDeclarationText(const wchar_t* pText, int noLineBreak) override;
    void EndDeclaration(int noLineBreak) override;
    void WriteText(const wchar_t* pText) override;
    void StartComment(int noLineBreak) override;
    void WriteCommentText(const wchar_t* pText, int noLineBreak) override;
    void EndComment(int noLineBreak) override;
    void WriteEntityDeclaration(const wchar_t* pName, const wchar_t* pValue, int noLineBreak) override;
    virtual void StartElement(const wchar_t* pName);
    virtual void WriteRaw(const wchar_t* pText);

protected:
    ILexicalMarkup* mpLexicalMarkup;
    ISerializer* mpSerializer;

private:
    void WriteLineBreakUnless(int noLineBreak);
    void WriteAttributeStart(const wchar_t* pName);
};

} // namespace NXml
} // namespace NOrvaneUtil

// The token writer of MDX documents: indents each nested start tag by one
// IndentUnit, and puts an end tag on a line of its own when a line break
// followed the last tag close before it.
class VMdxMarkupTokenWriter final : public NOrvaneUtil::NXml::VMarkupTokenWriter {
public:
    // The deepest nesting of elements a document may have. The writers walk
    // the model recursively; a model built in code may nest deeper than any
    // stack holds. Far above what the reader accepts (256 by default), far
    // below what a 1 MiB stack carries. A start tag past it throws
    // std::length_error.
    static constexpr std::uint32_t kMaxNestingLevel = 1000;

    VMdxMarkupTokenWriter(VMdxXMLLexicalMarkup* pLexicalMarkup, VMdxSmartSerializer* pSerializer);
    ~VMdxMarkupTokenWriter() override = default;

    VMdxXMLLexicalMarkup& GetLexicalMarkup() override;
    VMdxSmartSerializer& GetSerializer() override;
    void WriteAttribute(const wchar_t* pName, const wchar_t* pValue) override;
    void WriteBoolAttribute(const wchar_t* pName, bool value) override;
    void WriteDoubleAttribute(const wchar_t* pName, double value) override;
    void WriteIntAttribute(const wchar_t* pName, std::int32_t value) override;
    void WriteUIntAttribute(const wchar_t* pName, std::uint32_t value) override;
    void OpenElement(const wchar_t* pName, int closeMode, int noLineBreak) override;
    void EndElement(const wchar_t* pName, int noLineBreak) override;
    void CloseStartTag(int noLineBreak) override;
    void StartDeclaration(const wchar_t* pKeyword, int sameLine) override;
    void WriteDeclarationText(const wchar_t* pText, int noLineBreak) override;
    void EndDeclaration(int noLineBreak) override;
    void WriteText(const wchar_t* pText) override;
    void StartComment(int noLineBreak) override;
    void WriteCommentText(const wchar_t* pText, int noLineBreak) override;
    void EndComment(int noLineBreak) override;
    void WriteEntityDeclaration(const wchar_t* pName, const wchar_t* pValue, int noLineBreak) override;
    void StartElement(const wchar_t* pName) override;
    void WriteRaw(const wchar_t* pText) override;
    virtual void EndEmptyElement(int noLineBreak);
    virtual void StartProcessingInstruction(const wchar_t* pTarget, int sameLine);
    virtual void WriteProcessingInstructionText(const wchar_t* pText, int noLineBreak);
    virtual void EndProcessingInstruction(int noLineBreak);

    // Back to the state of a new writer: level 0, no indentation, empty
    // line-break stack; the delimiters are read again at the next use. Called at
    // the start of every document, so one that failed half-way does not shift the next.
    void Reset();

    std::uint32_t GetNestingLevel() const { return mNestingLevel; }
    // Start tags written since the last Reset: the document's element count.
    std::uint64_t GetElementCount() const { return mElementCount; }
    const std::wstring& GetIndentation() const { return mIndentation; }
    std::size_t GetLineBreakStackSize() const { return mLineBreakStack.size(); }

private:
    // The lexical markup's delimiters, read once per document instead of at every tag.
    struct VDelimiters {
        std::wstring mTagOpen;
        std::wstring mEndTagOpen;
        std::wstring mTagClose;
        std::wstring mEmptyTagClose;
        std::wstring mDeclarationOpen;
        std::wstring mDeclarationClose;
        std::wstring mCommentDashes;
        std::wstring mProcessingInstructionOpen;
        std::wstring mProcessingInstructionClose;
        std::wstring mAttributeQuote;
        std::string mCommentOpenUtf8;  // mDeclarationOpen and mCommentDashes, as the document holds them
    };

    const VDelimiters& Delimiters()
    {
        if (!mDelimitersLoaded) {
            LoadDelimiters();
        }
        return mDelimiters;
    }
    void LoadDelimiters();
    NOrvaneUtil::NXml::VUtf8Text& Out() { return mpMdxSerializer->GetCollectedTextBuffer(); }
    void WriteLineBreakUnless(int noLineBreak);
    void WriteAttributeStart(const wchar_t* pName);
    bool EndsWithCommentOpen(std::string_view out) const;
    void PushLineBreak(bool written) { mLineBreakStack.push_back(written ? 1 : 0); }
    bool PopLineBreak();
    void IncreaseIndent();
    void DecreaseIndent();
    void SetNestingLevel(std::uint32_t level);

    VMdxXMLLexicalMarkup* mpMdxLexicalMarkup;
    VMdxSmartSerializer* mpMdxSerializer;
    std::uint32_t mNestingLevel = 0;
    std::uint64_t mElementCount = 0;
    std::wstring mIndentation;
    // One byte per entry: a push or pop is a plain store or load, where
    // std::vector<bool> has to mask bits.
    std::vector<unsigned char> mLineBreakStack;
    std::wstring mIndentUnitUsed;  // the IndentUnit mIndentation is made of
    VDelimiters mDelimiters;
    bool mDelimitersLoaded = false;
};
