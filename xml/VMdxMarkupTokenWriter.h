#pragma once
#include "textout/VMdxSmartSerializer.h"
#include "xml/VLayoutStrings.h"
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

    // This document's layout strings.
    VLayoutStrings& Layout() { return mLayout; }
    const VLayoutStrings& Layout() const { return mLayout; }

protected:
    ILexicalMarkup* mpLexicalMarkup;
    ISerializer* mpSerializer;
    VLayoutStrings mLayout;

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

    // An element on one line whose whole content is one text (escaped) or
    // one number text: the calls OpenElement(name, 1, 1), WriteText(text) or
    // the number, EndElement(name, noLineBreak) in one, with the same bytes
    // and the same state afterwards. What the element writer's forms use.
    void WriteTextElement(const wchar_t* pName, const wchar_t* pText, int noLineBreak);
    void WriteNumberElement(const wchar_t* pName, const char* pDigits, std::size_t nDigits, int noLineBreak);

    // Back to the state of a new writer: level 0, no indentation, empty
    // line-break stack; the delimiters are read again at the next use. Called at
    // the start of every document, so one that failed half-way does not shift the next.
    void Reset();

    std::uint32_t GetNestingLevel() const { return mNestingLevel; }
    // Start tags written since the last Reset: the document's element count.
    std::uint64_t GetElementCount() const { return mElementCount; }
    std::wstring GetIndentation() const
    {
        return mIndentation.substr(0, static_cast<std::size_t>(mNestingLevel) * mIndentUnitUsed.mText.size());
    }
    std::size_t GetLineBreakStackSize() const { return mLineBreakStack.size(); }

private:
    // A text appended often, with its bytes when they can be copied as they
    // are (ASCII), made under the line-end rule of the moment.
    struct VHeldText {
        std::wstring mText;
        std::string mBytes;
        bool mAscii = true;
        void Set(std::wstring_view text, const NOrvaneUtil::NXml::VUtf8Text& out)
        {
            mText.assign(text);
            mAscii = out.AsciiForm(text, mBytes);
        }
        void AppendTo(NOrvaneUtil::NXml::VUtf8Text& out) const
        {
            if (mAscii)
                out.AppendAscii(mBytes);
            else
                out.append(mText);
        }
    };

    // The lexical markup's delimiters, read once per document instead of at every tag.
    struct VDelimiters {
        VHeldText mTagOpen;
        VHeldText mEndTagOpen;
        VHeldText mTagClose;
        VHeldText mEmptyTagClose;
        VHeldText mDeclarationOpen;
        VHeldText mDeclarationClose;
        VHeldText mCommentDashes;
        VHeldText mProcessingInstructionOpen;
        VHeldText mProcessingInstructionClose;
        VHeldText mAttributeQuote;
        VHeldText mAttributeSeparator;
        std::string mCommentOpenUtf8;  // mDeclarationOpen and mCommentDashes in UTF-8, the document's form
    };

    const VDelimiters& Delimiters()
    {
        if (!mDelimitersLoaded || mDelimitersCrLf != Out().LineFeedsAsCrLf()) {
            LoadDelimiters();
        }
        return mDelimiters;
    }
    void LoadDelimiters();
    NOrvaneUtil::NXml::VUtf8Text& Out() { return mpMdxSerializer->GetCollectedTextBuffer(); }
    void WriteLineBreakUnless(int noLineBreak)
    {
        if (noLineBreak == 0) WriteLineBreak();
    }
    void WriteLineBreak();
    void WriteIndentation(NOrvaneUtil::NXml::VUtf8Text& out) const
    {
        if (mIndentUnitUsed.mAscii)
            out.AppendAscii(mIndentationBytes.data(), mNestingLevel * mIndentUnitUsed.mBytes.size());
        else
            out.append(mIndentation.data(), mNestingLevel * mIndentUnitUsed.mText.size());
    }
    void CheckNesting() const;
    // "<name" at the current indentation, counted and checked against the nesting limit.
    NOrvaneUtil::NXml::VUtf8Text& BeginStartTag(const wchar_t* pName);
    void WriteAttributeStart(const wchar_t* pName);
    void PushLineBreak(bool written) { mLineBreakStack.push_back(written ? 1 : 0); }
    bool PopLineBreak();
    void IncreaseIndent();
    void DecreaseIndent();
    void SetNestingLevel(std::uint32_t level);
    template <class Content>
    void WriteOneLineElement(const wchar_t* pName, int noLineBreak, Content content);

    VMdxXMLLexicalMarkup* mpMdxLexicalMarkup;
    VMdxSmartSerializer* mpMdxSerializer;
    std::uint32_t mNestingLevel = 0;
    std::uint64_t mElementCount = 0;
    // The indentation of the deepest level, IndentUnit kMaxNestingLevel
    // times: that of a level is its beginning, so a level change only
    // changes mNestingLevel. As bytes when the unit is ASCII.
    std::wstring mIndentation;
    std::string mIndentationBytes;
    // One byte per entry: a push or pop is a plain store or load, where
    // std::vector<bool> has to mask bits.
    std::vector<unsigned char> mLineBreakStack;
    VHeldText mIndentUnitUsed;  // the IndentUnit mIndentation is made of
    bool mIndentCrLf = false;   // the line-end rule mIndentUnitUsed was held under
    VHeldText mLineBreakUsed;   // LineBreak as last written
    bool mLineBreakCrLf = false;
    bool mLineBreakLoaded = false;
    VDelimiters mDelimiters;
    bool mDelimitersLoaded = false;
    bool mDelimitersCrLf = false;
};
