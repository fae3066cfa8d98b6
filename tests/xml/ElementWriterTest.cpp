#include "EngineFixture.h"
#include "xml/VLazyMarkupElement.h"

#include <cfloat>
#include <cwchar>
#include <functional>
#include <stdexcept>

using NOrvaneUtil::NXml::VLazyMarkupElement;
using NOrvaneUtil::NXml::VMarkupElementWriter;
using NOrvaneUtil::NXml::VMarkupTokenWriter;
using NRoMDX30Writer::ApplyLayoutMode;

namespace {

using XmlElementWriter = VEngineTest;

TEST_F(XmlElementWriter, SimpleElementsAtLevelOne)
{
    struct VCase {
        const char* pWhat;
        std::function<void(VMarkupElementWriter&)> write;
        const wchar_t* pExpected;  // between the parent's start and end tag lines
    } cases[] = {
        {"text", [](VMarkupElementWriter& w) { w.WriteTextElement(L"NAME", L"a<b", 0); }, L"  <NAME>a&lt;b</NAME>\n"},
        {"text no break", [](VMarkupElementWriter& w) { w.WriteTextElement(L"NAME", L"x", 1); }, L"  <NAME>x</NAME>"},
        {"empty text", [](VMarkupElementWriter& w) { w.WriteTextElement(L"NAME", L"", 0); }, L"  <NAME></NAME>\n"},
        {"optional text", [](VMarkupElementWriter& w) { w.WriteOptionalTextElement(L"OPT", L"\"q\"", 0); },
         L"  <OPT>&quot;q&quot;</OPT>\n"},
        {"optional empty", [](VMarkupElementWriter& w) { w.WriteOptionalTextElement(L"OPT", L"", 0); }, L""},
        {"bool true", [](VMarkupElementWriter& w) { w.WriteBoolElement(L"B", true, 0); }, L"  <B>1</B>\n"},
        {"bool false", [](VMarkupElementWriter& w) { w.WriteBoolElement(L"B", false, 0); }, L"  <B>0</B>\n"},
        {"uint max", [](VMarkupElementWriter& w) { w.WriteUIntElement(L"U", 4294967295u, 0); },
         L"  <U>4294967295</U>\n"},
        {"int -1", [](VMarkupElementWriter& w) { w.WriteIntElement(L"I", -1, 0); }, L"  <I>-1</I>\n"},
        {"double third", [](VMarkupElementWriter& w) { w.WriteDoubleElement(L"D", 1.0 / 3.0, 0); },
         L"  <D>0.333333333333333</D>\n"},
        {"double tiny", [](VMarkupElementWriter& w) { w.WriteDoubleElement(L"D", 1e-310, 0); }, L"  <D>0</D>\n"},
        // Comments are never indented and stay on one line.
        {"comment", [](VMarkupElementWriter& w) { w.WriteComment(L"a--b", 0); }, L"<!--a-&#45;b-->\n"},
        {"comment no break", [](VMarkupElementWriter& w) { w.WriteComment(L"c", 1); }, L"<!--c-->"},
    };
    for (const VCase& c : cases) {
        VEngine engine;
        ApplyLayoutMode(2, engine.mTokenWriter.Layout());
        engine.mTokenWriter.StartElement(L"P");
        engine.mTokenWriter.CloseStartTag(0);
        const std::size_t before = engine.Text().size();
        c.write(engine.mElementWriter);
        EXPECT_EQ(engine.Text().substr(before), c.pExpected) << c.pWhat;
        EXPECT_EQ(engine.mTokenWriter.GetNestingLevel(), 1u) << c.pWhat;
    }
}

// Bound to the MDX token writer, a simple element is one call of it; bound to
// the token writer's interface, the same calls one by one. Both give the same
// bytes and leave the same state, also where IndentUnit changed just before
// and where the document holds CR LF line ends.
TEST_F(XmlElementWriter, OneCallFormsMatchTheTokenWriterCalls)
{
    const std::function<void(VMarkupElementWriter&)> writes[] = {
        [](VMarkupElementWriter& w) { w.WriteTextElement(L"NAME", L"a<b\n\u00E9&\"", 0); },
        [](VMarkupElementWriter& w) { w.WriteTextElement(L"N\u00C4ME", L"", 1); },
        [](VMarkupElementWriter& w) { w.WriteOptionalTextElement(L"OPT", L"x", 0); },
        [](VMarkupElementWriter& w) { w.WriteBoolElement(L"B", true, 0); },
        [](VMarkupElementWriter& w) { w.WriteUIntElement(L"U", 4294967295u, 1); },
        [](VMarkupElementWriter& w) { w.WriteIntElement(L"I", -7, 0); },
        [](VMarkupElementWriter& w) { w.WriteDoubleElement(L"D", 2.5, 0); },
    };
    for (const bool crLf : {false, true}) {
        for (const bool unitChanged : {false, true}) {
            for (const auto& write : writes) {
                VEngine one;   // the element writer bound to VMdxMarkupTokenWriter
                VEngine each;  // the same token writer, through its interface
                VMarkupElementWriter generic(static_cast<NOrvaneUtil::NXml::IMarkupTokenWriter*>(&each.mTokenWriter));
                for (VEngine* pEngine : {&one, &each}) {
                    ApplyLayoutMode(2, pEngine->mTokenWriter.Layout());
                    pEngine->mSerializer.SetLineFeedsAsCrLf(crLf);
                    pEngine->mTokenWriter.StartElement(L"P");
                    pEngine->mTokenWriter.CloseStartTag(0);
                    pEngine->mTokenWriter.StartElement(L"Q");
                    pEngine->mTokenWriter.CloseStartTag(0);
                    if (unitChanged) pEngine->mTokenWriter.Layout().indentUnit = L"\t";
                    write(pEngine == &one ? one.mElementWriter : generic);
                    pEngine->mTokenWriter.EndElement(L"Q", 0);
                }
                EXPECT_EQ(one.mSerializer.GetCollectedBytes(), each.mSerializer.GetCollectedBytes());
                EXPECT_EQ(one.mTokenWriter.GetNestingLevel(), each.mTokenWriter.GetNestingLevel());
                EXPECT_EQ(one.mTokenWriter.GetIndentation(), each.mTokenWriter.GetIndentation());
                EXPECT_EQ(one.mTokenWriter.GetLineBreakStackSize(), each.mTokenWriter.GetLineBreakStackSize());
                EXPECT_EQ(one.mTokenWriter.GetElementCount(), each.mTokenWriter.GetElementCount());
            }
        }
    }
}

// With CR LF line ends held, every line break and every LF of a text is CR LF.
TEST_F(XmlElementWriter, CrLfLineEndsWhereTheyComeIn)
{
    mEngine.mSerializer.SetLineFeedsAsCrLf(true);
    mTokens.StartElement(L"P");
    // The line feeds come from an attribute value, an element text and a comment, besides the
    // breaks the layout adds. The comment stays at the margin although the element before it is
    // indented.
    mTokens.WriteAttribute(L"A", L"x\ny");
    mTokens.CloseStartTag(0);
    mElements.WriteTextElement(L"T", L"1\n2", 0);
    mElements.WriteComment(L"c\n", 0);
    mTokens.EndElement(L"P", 0);
    EXPECT_EQ(mEngine.mSerializer.GetCollectedBytes(),
              "<P A='x\r\ny'>\r\n  <T>1\r\n2</T>\r\n<!--c\r\n-->\r\n</P>\r\n");
}

TEST_F(XmlElementWriter, OptionalEmptyTextLeavesTheTokenWriterUntouched)
{
    // The start tag is deliberately left open. Had the optional element passed anything on to the
    // token writer, the text would no longer be just "<P".
    mTokens.StartElement(L"P");
    const std::size_t stackSize = mTokens.GetLineBreakStackSize();
    mElements.WriteOptionalTextElement(L"OPT", L"", 0);
    EXPECT_EQ(Text(), L"<P");
    EXPECT_EQ(mTokens.GetLineBreakStackSize(), stackSize);
    EXPECT_EQ(mTokens.GetNestingLevel(), 1u);
}

// Counts the token-writer calls a lazy element makes and the flags it passes.
class VRecordingTokenWriter : public VMarkupTokenWriter {
public:
    VRecordingTokenWriter(NOrvaneUtil::NXml::ILexicalMarkup* pMarkup, NOrvaneUtil::NXml::ISerializer* pSerializer)
        : VMarkupTokenWriter(pMarkup, pSerializer)
    {
    }
    void OpenElement(const wchar_t* pName, int closeMode, int noLineBreak) override
    {
        ++mOpens;
        mLastCloseMode = closeMode;
        mLastStartFlag = noLineBreak;
        VMarkupTokenWriter::OpenElement(pName, closeMode, noLineBreak);
    }
    // The count goes up before the throw, so a failed attempt is counted too. The base method is
    // then not reached, and no end tag is written.
    void EndElement(const wchar_t* pName, int noLineBreak) override
    {
        ++mEnds;
        mLastEndFlag = noLineBreak;
        if (mThrowOnEnd) {
            throw std::runtime_error("end tag failed");
        }
        VMarkupTokenWriter::EndElement(pName, noLineBreak);
    }
    int mOpens = 0;
    int mEnds = 0;
    // The flags start at -1, a value no test here passes, so a tag that was never written cannot
    // look like one written with flag 0.
    int mLastCloseMode = -1;
    int mLastStartFlag = -1;
    int mLastEndFlag = -1;
    bool mThrowOnEnd = false;
};

class XmlLazyElement : public VEngineTest {
protected:
    // It shares the serializer with mTokens, so its output appears in Text(), but as a separate
    // token writer it has its own nesting level.
    VRecordingTokenWriter mRecorder{&mEngine.mLexicalMarkup, &mEngine.mSerializer};
};

TEST_F(XmlLazyElement, OpenAndCloseCounts)
{
    struct VCase {
        const char* pWhat;
        std::function<void(VLazyMarkupElement&)> use;
        int opens;
        int ends;
    } cases[] = {
        {"never opened", [](VLazyMarkupElement&) {}, 0, 0},
        {"closed without open", [](VLazyMarkupElement& e) { e.Close(); }, 0, 0},
        {"opened once", [](VLazyMarkupElement& e) { e.EnsureOpen(); }, 1, 1},
        {"opened twice", [](VLazyMarkupElement& e) { e.EnsureOpen(); e.EnsureOpen(); }, 1, 1},
        {"closed then destroyed", [](VLazyMarkupElement& e) { e.EnsureOpen(); e.Close(); }, 1, 1},
        {"closed twice", [](VLazyMarkupElement& e) { e.EnsureOpen(); e.Close(); e.Close(); }, 1, 1},
        {"reopened after close", [](VLazyMarkupElement& e) { e.EnsureOpen(); e.Close(); e.EnsureOpen(); }, 2, 2},
    };
    for (const VCase& c : cases) {
        // The recorder lives through all the cases, so the counters have to start again for each.
        mRecorder.mOpens = mRecorder.mEnds = 0;
        {
            // The block ends before the counts are read because the destructor may still write the
            // end tag. In "reopened after close", Close writes the first end tag and the
            // destructor the second, which gives 2 and 2.
            VLazyMarkupElement element(&mRecorder, L"LIST", 0, 0);
            c.use(element);
        }
        EXPECT_EQ(mRecorder.mOpens, c.opens) << c.pWhat;
        EXPECT_EQ(mRecorder.mEnds, c.ends) << c.pWhat;
    }
}

TEST_F(XmlLazyElement, FlagsGoToTheTags)
{
    {
        // The two flags differ so that swapping them would show. The start flag reaches
        // OpenElement both as the close mode and as the no-line-break flag, so no line break
        // follows <LIST>, while one follows </LIST>.
        VLazyMarkupElement element(&mRecorder, L"LIST", 1, 0);
        EXPECT_EQ(element.GetStartNoLineBreak(), 1);
        EXPECT_EQ(element.GetEndNoLineBreak(), 0);
        EXPECT_EQ(&element.GetTokenWriter(), &mRecorder);
        element.EnsureOpen();
    }
    EXPECT_EQ(mRecorder.mLastCloseMode, 1);
    EXPECT_EQ(mRecorder.mLastStartFlag, 1);
    EXPECT_EQ(mRecorder.mLastEndFlag, 0);
    EXPECT_EQ(Text(), L"<LIST></LIST>\n");
}

TEST_F(XmlLazyElement, WrapperAroundThreeChildren)
{
    mTokens.StartElement(L"ROOT");
    mTokens.CloseStartTag(0);
    {
        // This element is never opened and must leave no trace in the output.
        VLazyMarkupElement empty(&mTokens, L"NOTES", 0, 0);
        VLazyMarkupElement list(&mTokens, L"LIST", 0, 0);
        for (std::uint32_t i = 1; i <= 3; ++i) {
            // Only the first pass writes the start tag; the calls for items 2 and 3 find the
            // element open. The closing brace below then writes </LIST>, which has to happen
            // before ROOT is ended.
            list.EnsureOpen();
            mElements.WriteUIntElement(L"ITEM", i, 0);
        }
    }
    mTokens.EndElement(L"ROOT", 0);
    EXPECT_EQ(Text(), L"<ROOT>\n"
                      L"  <LIST>\n"
                      L"    <ITEM>1</ITEM>\n"
                      L"    <ITEM>2</ITEM>\n"
                      L"    <ITEM>3</ITEM>\n"
                      L"  </LIST>\n"
                      L"</ROOT>\n");
}

TEST_F(XmlLazyElement, InnerWrapperDoesNotOpenTheOuter)
{
    {
        VLazyMarkupElement outer(&mTokens, L"OUTER", 0, 0);
        VLazyMarkupElement inner(&mTokens, L"INNER", 0, 0);
        // Lazy elements do not know of each other, so code that needs the outer tag has to open
        // the outer element itself, and before the inner one.
        inner.EnsureOpen();
        EXPECT_FALSE(outer.IsOpen());
    }
    EXPECT_EQ(Text(), L"<INNER>\n</INNER>\n");
}

TEST_F(XmlLazyElement, NameIsCopied)
{
    wchar_t name[] = L"LIST";
    VLazyMarkupElement element(&mTokens, name, 0, 0);
    // Four characters are overwritten and the terminator stays, so an element that kept the
    // pointer would write XXXX.
    std::wmemcpy(name, L"XXXX", 4);
    element.EnsureOpen();
    element.Close();
    EXPECT_STREQ(element.GetName(), L"LIST");
    EXPECT_EQ(Text(), L"<LIST>\n</LIST>\n");
}

// Stack unwinding destroys the element before the handler runs, so the end tag is already written
// and the nesting level is back to 0 when the checks are made.
TEST_F(XmlLazyElement, ClosesWhileAnExceptionPasses)
{
    try {
        VLazyMarkupElement element(&mTokens, L"LIST", 0, 0);
        element.EnsureOpen();
        throw std::logic_error("model failure");
    } catch (const std::logic_error&) {
    }
    EXPECT_EQ(Text(), L"<LIST>\n</LIST>\n");
    EXPECT_EQ(mTokens.GetNestingLevel(), 0u);
}

// The exception leaves through the element's destructor. Destructors are noexcept by default, so
// this holds only while that destructor is declared to let exceptions out; otherwise the process
// would be terminated.
TEST_F(XmlLazyElement, FailingEndTagReachesTheCaller)
{
    mRecorder.mThrowOnEnd = true;
    EXPECT_THROW(
        {
            VLazyMarkupElement element(&mRecorder, L"LIST", 0, 0);
            element.EnsureOpen();
        },
        std::runtime_error);
}

// An exception that leaves a destructor during unwinding calls std::terminate, so the destructor
// has to hold back the end tag's error here. The first exception, the logic_error, is the one the
// caller gets.
TEST_F(XmlLazyElement, FailingEndTagDuringAnotherExceptionDoesNotEndTheProcess)
{
    mRecorder.mThrowOnEnd = true;
    EXPECT_THROW(
        {
            VLazyMarkupElement element(&mRecorder, L"LIST", 0, 0);
            element.EnsureOpen();
            throw std::logic_error("model failure");
        },
        std::logic_error);
    // One counted end tag shows that closing was attempted and its failure held back, not that
    // closing was skipped.
    EXPECT_EQ(mRecorder.mEnds, 1);
}

} // namespace
