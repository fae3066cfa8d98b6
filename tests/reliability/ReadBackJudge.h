#pragma once
// Judges a written file with libxml2: it must parse, and every text read back
// must be the model's.
//
// How a read-back text is matched to the model text it came from: the model is
// built twice from the same decisions, once with its texts and once with each
// text replaced by a unique marker "Qx<n>xQ" (an empty text stays empty, so the
// writers take the same branches). Both files must give the same tree;
// wherever the marker file holds a marker, the other file must hold text n as
// described below; everything else (names, numbers, enumeration texts, layout
// whitespace) must be identical. This holds however a writer places, joins or
// leaves out texts.
//
// What "equal" means for each kind of text. First, for every kind, the model
// text's characters are taken as the UTF-8 file holds them: a surrogate pair
// is one character (also in two 32-bit units), a lone surrogate half or a unit
// above U+10FFFF is U+FFFD; and a character XML 1.0 cannot hold at all (a
// control character other than TAB, LF, CR; U+FFFE; U+FFFF) is written, and
// read back, as U+FFFD. Then:
// - Element text: the file turns each LF into CR LF, so a model CR LF is CR CR
//   LF there; XML end-of-line handling reads every CR LF and every lone CR as
//   LF. So: every CR of the model text reads back as LF, everything else as it is.
// - Attribute value: as element text, and then attribute-value normalisation
//   makes every TAB, LF and CR a space (the writer writes them as characters,
//   not as references).
// - Comment: references mean nothing in a comment, so the escape reads back as
//   written: each hyphen that follows a hyphen of the text is "&#45;"; a comment
//   whose content would end in a hyphen right before "-->" has a space added
//   there; then CR as for element text.
// - Processing-instruction content: each ">" that follows a "?" of the text
//   has a space before it; CR as for element text; the whitespace that leads
//   the content is part of the separator after the target, so the parser drops
//   it and it is not compared.
// - Processing-instruction target: a character not allowed at its place in an
//   XML name (a character XML cannot hold among them) is "_", an empty target
//   is "_", and a target spelling "xml" in any case has "_" before it.
//
// Files are parsed from memory: libxml2 2.9.14, reading a file in pieces,
// misreads a long name that straddles a refill of its input buffer ("Input
// is not proper UTF-8") although the file is well-formed.
#include "support/ModelGenerator.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace NTest {

// Passes every decision on, and keeps every text it hands out.
class VRecordingSource : public IModelSource {
public:
    explicit VRecordingSource(IModelSource& inner) : mInner(inner) {}
    bool Exhausted() const override { return mInner.Exhausted(); }
    std::uint32_t Below(std::uint32_t nBound) override { return mInner.Below(nBound); }
    std::uint32_t UInt() override { return mInner.UInt(); }
    std::int32_t Int() override { return mInner.Int(); }
    double Double() override { return mInner.Double(); }
    std::wstring Text() override { return Record(mInner.Text()); }
    std::wstring Target() override { return Record(mInner.Target()); }

    const std::vector<std::wstring>& Texts() const { return mTexts; }

private:
    std::wstring Record(std::wstring text);

    IModelSource& mInner;
    std::vector<std::wstring> mTexts;
};

// Passes every decision on, and hands out markers in place of texts. Its
// inner source must be a fresh copy of the recorded one: it is asked for every
// text as well, so that both make the same decisions.
class VMarkerSource : public IModelSource {
public:
    explicit VMarkerSource(IModelSource& inner) : mInner(inner) {}
    bool Exhausted() const override { return mInner.Exhausted(); }
    std::uint32_t Below(std::uint32_t nBound) override { return mInner.Below(nBound); }
    std::uint32_t UInt() override { return mInner.UInt(); }
    std::int32_t Int() override { return mInner.Int(); }
    double Double() override { return mInner.Double(); }
    std::wstring Text() override;
    std::wstring Target() override;

private:
    IModelSource& mInner;
    std::size_t mNext = 0;
};

struct VJudgeTotals {
    std::uint64_t nTextsCompared = 0;
    std::set<std::string> elementNames;
};

// Empty when both files parse and the first reads back as the model whose
// texts are `texts`; else what went wrong, first fault only.
std::string JudgeReadBack(const std::string& path, const std::string& markedPath, const std::vector<std::wstring>& texts,
                          VJudgeTotals& totals);

} // namespace NTest
