// Random models through the public Write, in all three layouts, judged by
// libxml2: every file must parse, and every text read back must be the model's.
//
// How a read-back text is matched to the model text it came from: each case
// builds its model twice from one seed, once with the random texts and once
// with each text replaced by a unique marker "Qx<n>xQ" (an empty text stays
// empty, so the writers take the same branches). Both files must give the same
// tree; wherever the marker file holds a marker, the random file must hold text
// n, as described below; everything else (names, numbers, enumeration texts,
// layout whitespace) must be identical. This holds however a writer places,
// joins or leaves out texts.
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
//   XML name is U+FFFD, an empty target is U+FFFD, and a target spelling "xml"
//   in any case has U+FFFD before it.
//
// ROMDX_PROPERTY_SEED and ROMDX_PROPERTY_CASES (environment) set the first
// seed and the number of cases; a failure names the seed of its case, which
// ROMDX_PROPERTY_SEED=<seed> ROMDX_PROPERTY_CASES=1 runs alone.
#include "reliability/LibXml.h"

#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "support/RandomModelSource.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

using namespace NRoMDX30Writer;
using NTest::QualifiedName;

namespace {

constexpr std::uint64_t kDefaultSeed = 20250101;
constexpr std::uint64_t kDefaultCases = 250;

std::uint64_t EnvNumber(const char* pName, std::uint64_t fallback)
{
    const char* pValue = std::getenv(pName);
    if (!pValue || !*pValue) return fallback;
    return std::strtoull(pValue, nullptr, 0);
}

// --- characters

bool IsXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The characters of a model text as the file holds them (see the head comment).
std::u32string FileCharacters(const std::wstring& text)
{
    std::u32string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(text[i]));
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
            const char32_t low = static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(text[i + 1]));
            if (low >= 0xDC00 && low <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        result += IsXmlChar(c) ? c : U'\uFFFD';
    }
    return result;
}

std::u32string FromUtf8(const std::string& bytes)
{
    std::u32string result;
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k < n && i + k < bytes.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        result += c;
        i += n;
    }
    return result;
}

// A text for messages: printable ASCII as it is, everything else as \x{...}.
std::string Shown(const std::u32string& text)
{
    std::string shown;
    for (char32_t c : text) {
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            shown += static_cast<char>(c);
        } else {
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "\\x{%X}", static_cast<unsigned>(c));
            shown += buffer;
        }
        if (shown.size() > 400) return shown + "...";
    }
    return shown;
}

// --- what each kind of text reads back as

enum class VKind { Text, Attribute, Comment, InstructionContent, InstructionTarget };

const char* KindName(VKind kind)
{
    switch (kind) {
    case VKind::Text: return "text";
    case VKind::Attribute: return "attribute value";
    case VKind::Comment: return "comment";
    case VKind::InstructionContent: return "processing-instruction content";
    default: return "processing-instruction target";
    }
}

std::u32string EscapedComment(const std::u32string& text)
{
    std::u32string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'-' && i > 0 && text[i - 1] == U'-')
            result += U"&#45;";
        else
            result += text[i];
    }
    return result;
}

std::u32string MendedInstructionContent(const std::u32string& text)
{
    std::u32string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'>' && i > 0 && text[i - 1] == U'?') result += U' ';
        result += text[i];
    }
    return result;
}

bool IsNameStartChar(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ':' || c == '_' || (c >= 0xC0 && c <= 0xD6) ||
           (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
           (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
           (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameChar(char32_t c)
{
    return IsNameStartChar(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

std::u32string MendedTarget(const std::u32string& text)
{
    if (text.empty()) return U"\uFFFD";
    std::u32string result;
    if (text.size() == 3 && (text[0] | 0x20) == U'x' && (text[1] | 0x20) == U'm' && (text[2] | 0x20) == U'l')
        result += U'\uFFFD';
    for (std::size_t i = 0; i < text.size(); ++i)
        result += (i == 0 ? IsNameStartChar(text[i]) : IsNameChar(text[i])) ? text[i] : U'\uFFFD';
    return result;
}

// One model text, as it stands in the file's markup before parsing.
std::u32string Written(VKind kind, const std::wstring& modelText)
{
    const std::u32string text = FileCharacters(modelText);
    switch (kind) {
    case VKind::Comment: return EscapedComment(text);
    case VKind::InstructionContent: return MendedInstructionContent(text);
    case VKind::InstructionTarget: return MendedTarget(text);
    default: return text;
    }
}

// What the parser gives for a whole node whose written form is `text`.
std::u32string ReadBack(VKind kind, std::u32string text)
{
    if (kind == VKind::InstructionTarget) return text;
    if (kind == VKind::Comment && !text.empty() && text.back() == U'-') text += U' ';
    for (char32_t& c : text) {
        if (c == U'\r') c = U'\n';
        if (kind == VKind::Attribute && (c == U'\n' || c == U'\t')) c = U' ';
    }
    if (kind == VKind::InstructionContent) {
        std::size_t n = 0;
        while (n < text.size() && (text[n] == U' ' || text[n] == U'\t' || text[n] == U'\n')) ++n;
        text.erase(0, n);
    }
    return text;
}

// --- the two sources of one case

class VRecordingSource : public NTest::VRandomModelSource {
public:
    using VRandomModelSource::VRandomModelSource;
    std::wstring Text() override { return Record(VRandomModelSource::Text()); }
    std::wstring Target() override { return Record(VRandomModelSource::Target()); }
    const std::vector<std::wstring>& Texts() const { return mTexts; }

private:
    std::wstring Record(std::wstring text)
    {
        mTexts.push_back(text);
        return text;
    }
    std::vector<std::wstring> mTexts;
};

std::wstring Marker(std::size_t index) { return L"Qx" + std::to_wstring(index) + L"xQ"; }

class VMarkerSource : public NTest::VRandomModelSource {
public:
    VMarkerSource(std::uint64_t seed, const std::vector<std::wstring>& texts) : VRandomModelSource(seed), mTexts(texts) {}
    std::wstring Text() override
    {
        const std::size_t index = mNext++;
        return index < mTexts.size() && mTexts[index].empty() ? std::wstring() : Marker(index);
    }
    std::wstring Target() override { return Marker(mNext++); }

private:
    const std::vector<std::wstring>& mTexts;
    std::size_t mNext = 0;
};

// --- comparing the two trees

struct VTotals {
    std::uint64_t nCases = 0;
    std::uint64_t nFiles = 0;
    std::uint64_t nBytes = 0;
    std::uint64_t nObjects = 0;
    std::uint64_t nTextsCompared = 0;
    std::set<std::string> elementNames;
};

class VTreeComparison {
public:
    VTreeComparison(const std::vector<std::wstring>& texts, VTotals& totals) : mTexts(texts), mTotals(totals) {}

    void CompareDocuments(const xmlDoc* pRandom, const xmlDoc* pMarked) { CompareChildren(pRandom->children, pMarked->children, ""); }
    const std::string& Failure() const { return mFailure; }

private:
    // The marker file's text with every marker replaced by what the parser must
    // give for it.
    std::u32string Expected(VKind kind, const std::u32string& marked)
    {
        std::u32string written;
        for (std::size_t i = 0; i < marked.size();) {
            std::size_t end = i + 2;
            if (marked.compare(i, 2, U"Qx") == 0) {
                while (end < marked.size() && marked[end] >= U'0' && marked[end] <= U'9') ++end;
                if (end > i + 2 && marked.compare(end, 2, U"xQ") == 0) {
                    std::size_t index = 0;
                    for (std::size_t k = i + 2; k < end; ++k) index = index * 10 + (marked[k] - U'0');
                    if (index < mTexts.size()) {
                        written += Written(kind, mTexts[index]);
                        ++mTotals.nTextsCompared;
                        i = end + 2;
                        continue;
                    }
                }
            }
            written += marked[i++];
        }
        return ReadBack(kind, written);
    }

    void CompareText(VKind kind, const std::string& where, const xmlChar* pRandom, const xmlChar* pMarked)
    {
        const std::u32string actual = FromUtf8(pRandom ? reinterpret_cast<const char*>(pRandom) : "");
        const std::u32string marked = FromUtf8(pMarked ? reinterpret_cast<const char*>(pMarked) : "");
        const std::u32string expected = Expected(kind, marked);
        if (actual != expected)
            Fail(where + ": " + KindName(kind) + " differs\n  model (marked): " + Shown(marked) + "\n  expected: " +
                 Shown(expected) + "\n  read back: " + Shown(actual));
    }

    void Fail(const std::string& message)
    {
        if (mFailure.empty()) mFailure = message;
    }

    // Adjacent text nodes as one, as a reader of the element's content sees them.
    static std::vector<std::pair<const xmlNode*, std::string>> Children(const xmlNode* pFirst)
    {
        std::vector<std::pair<const xmlNode*, std::string>> children;
        for (const xmlNode* p = pFirst; p; p = p->next) {
            const bool isText = p->type == XML_TEXT_NODE || p->type == XML_CDATA_SECTION_NODE;
            const std::string content = isText && p->content ? reinterpret_cast<const char*>(p->content) : "";
            if (isText && !children.empty() && children.back().first->type == XML_TEXT_NODE)
                children.back().second += content;
            else
                children.emplace_back(p, content);
        }
        return children;
    }

    void CompareChildren(const xmlNode* pRandom, const xmlNode* pMarked, const std::string& where)
    {
        const auto random = Children(pRandom);
        const auto marked = Children(pMarked);
        if (random.size() != marked.size()) {
            Fail(where + ": " + std::to_string(random.size()) + " child nodes, expected " + std::to_string(marked.size()));
            return;
        }
        for (std::size_t i = 0; i < random.size() && mFailure.empty(); ++i) {
            const xmlNode* pA = random[i].first;
            const xmlNode* pB = marked[i].first;
            const std::string here = where + "/" + std::to_string(i + 1);
            if (pA->type != pB->type && !(pA->type == XML_TEXT_NODE || pB->type == XML_TEXT_NODE)) {
                Fail(here + ": node type " + std::to_string(pA->type) + ", expected " + std::to_string(pB->type));
                return;
            }
            switch (pB->type) {
            case XML_TEXT_NODE:
            case XML_CDATA_SECTION_NODE:
                CompareText(VKind::Text, here, reinterpret_cast<const xmlChar*>(random[i].second.c_str()),
                            reinterpret_cast<const xmlChar*>(marked[i].second.c_str()));
                break;
            case XML_COMMENT_NODE: CompareText(VKind::Comment, here, pA->content, pB->content); break;
            case XML_PI_NODE:
                CompareText(VKind::InstructionTarget, here, pA->name, pB->name);
                CompareText(VKind::InstructionContent, here + "<?" + reinterpret_cast<const char*>(pB->name), pA->content,
                            pB->content);
                break;
            case XML_ELEMENT_NODE: CompareElements(pA, pB, where + "/" + QualifiedName(pB)); break;
            default: Fail(here + ": unexpected node type " + std::to_string(pB->type)); break;
            }
        }
    }

    void CompareElements(const xmlNode* pRandom, const xmlNode* pMarked, const std::string& where)
    {
        const std::string name = QualifiedName(pMarked);
        mTotals.elementNames.insert(name);
        if (QualifiedName(pRandom) != name) {
            Fail(where + ": element " + QualifiedName(pRandom));
            return;
        }
        const xmlNs* pNsA = pRandom->nsDef;
        const xmlNs* pNsB = pMarked->nsDef;
        for (; pNsA && pNsB; pNsA = pNsA->next, pNsB = pNsB->next) {
            if (xmlStrEqual(pNsA->prefix, pNsB->prefix) != 1 || xmlStrEqual(pNsA->href, pNsB->href) != 1)
                Fail(where + ": namespace declarations differ");
        }
        if (pNsA || pNsB) Fail(where + ": namespace declarations differ");
        const xmlAttr* pA = pRandom->properties;
        const xmlAttr* pB = pMarked->properties;
        for (; pA && pB && mFailure.empty(); pA = pA->next, pB = pB->next) {
            const std::string attribute = QualifiedName(pB);
            if (QualifiedName(pA) != attribute) {
                Fail(where + ": attribute " + QualifiedName(pA) + ", expected " + attribute);
                return;
            }
            xmlChar* pValueA = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(pA));
            xmlChar* pValueB = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(pB));
            CompareText(VKind::Attribute, where + "@" + attribute, pValueA, pValueB);
            xmlFree(pValueA);
            xmlFree(pValueB);
        }
        if (mFailure.empty() && (pA || pB)) Fail(where + ": attribute count differs");
        if (mFailure.empty()) CompareChildren(pRandom->children, pMarked->children, where);
    }

    const std::vector<std::wstring>& mTexts;
    VTotals& mTotals;
    std::string mFailure;
};

// Writes one model of the case, returns the file's path.
std::string WriteModel(NMDX40::VMdx& model, const std::string& path, int layout)
{
    IRoMDX30Writer* pWriter = CreateRoMDX30Writer();
    const WriteResult result = pWriter->Write(model, NTest::Wide(path).c_str(), layout);
    DestroyRoMDX30Writer(pWriter);
    EXPECT_EQ(DocumentWritten, result) << path;
    return path;
}

// Keeps a failing case's files where the test runs, for a look.
void KeepFiles(const std::string& randomPath, const std::string& markedPath, std::uint64_t seed, int layout)
{
    const std::string stem = "property-failure-" + std::to_string(seed) + "-layout" + std::to_string(layout);
    std::filesystem::copy_file(randomPath, stem + ".xml", std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(markedPath, stem + "-marked.xml", std::filesystem::copy_options::overwrite_existing);
    std::printf("kept %s.xml and %s-marked.xml in %s\n", stem.c_str(), stem.c_str(),
                std::filesystem::current_path().string().c_str());
}

// One case: one seed, three layouts. False once it failed.
bool RunCase(std::uint64_t seed, const NTest::VTempDir& dir, VTotals& totals)
{
    const NTest::VModelShape shape = NTest::VRandomModelSource::ShapeFor(seed);
    for (int layout : {LayoutCompact, LayoutLineBreaks, LayoutIndented}) {
        VRecordingSource recording(seed);
        NTest::VModelStats stats;
        std::unique_ptr<NMDX40::VMdx> pRandom = NTest::BuildModel(recording, shape, &stats);
        VMarkerSource markers(seed, recording.Texts());
        std::unique_ptr<NMDX40::VMdx> pMarked = NTest::BuildModel(markers, shape);

        const std::string randomPath = WriteModel(*pRandom, dir.File("random.xml"), layout);
        const std::string markedPath = WriteModel(*pMarked, dir.File("marked.xml"), layout);
        totals.nFiles += 2;
        totals.nObjects += 2 * stats.nObjects;
        totals.nBytes += std::filesystem::file_size(randomPath) + std::filesystem::file_size(markedPath);

        const NTest::VParsedXml random = NTest::ParseXmlFile(randomPath);
        const NTest::VParsedXml marked = NTest::ParseXmlFile(markedPath);
        std::string failure;
        if (!random.Ok())
            failure = "libxml2 rejects the file:\n" + random.ErrorText();
        else if (!marked.Ok())
            failure = "libxml2 rejects the marker file:\n" + marked.ErrorText();
        else {
            VTreeComparison comparison(recording.Texts(), totals);
            comparison.CompareDocuments(random.pDoc.get(), marked.pDoc.get());
            failure = comparison.Failure();
        }
        if (!failure.empty()) {
            ADD_FAILURE() << "seed " << seed << ", layout " << layout << " (rerun alone: ROMDX_PROPERTY_SEED=" << seed
                          << " ROMDX_PROPERTY_CASES=1): " << failure;
            KeepFiles(randomPath, markedPath, seed, layout);
            return false;
        }
    }
    ++totals.nCases;
    return true;
}

TEST(ReliabilityProperty, EveryRandomModelGivesAFileWhoseTextsReadBackAsTheModels)
{
    const std::uint64_t firstSeed = EnvNumber("ROMDX_PROPERTY_SEED", kDefaultSeed);
    const std::uint64_t nCases = EnvNumber("ROMDX_PROPERTY_CASES", kDefaultCases);
    NTest::VTempDir dir;
    VTotals totals;
    std::uint64_t nFailed = 0;
    for (std::uint64_t i = 0; i < nCases && nFailed < 5; ++i)
        if (!RunCase(firstSeed + i, dir, totals)) ++nFailed;
    // Which model classes reached a file under their own element name.
    std::vector<std::string> classTags;
#define MDX_COLLECTION(Name, Member)
#define MDX_COLLECTION_ALT(Name, Member, Iface, Test)
#define MDX_TEXT_COLLECTION(Name, Entry)
#define MDX_CLASS(Name, Kind) classTags.push_back(NTest::Utf8(NMDX40::VMdxTagEnumMapper::EnumToChar(NMDX40::VMdxTagEnum::Name)));
#include "RoMDX40Model/MdxModelNoMembers.h"
#include "RoMDX40Model/defs/Model.def"
#include "RoMDX40Model/MdxModelUndef.h"
    std::string unseen;
    std::size_t nSeen = 0;
    for (const std::string& tag : classTags) {
        if (totals.elementNames.count(tag))
            ++nSeen;
        else
            unseen += " " + tag;
    }
    std::printf("property: seeds %llu..%llu, %llu cases passed, %llu files (%llu bytes, %llu model objects), "
                "%llu texts compared, %zu element names seen, %zu of %zu model classes under their own name%s%s\n",
                static_cast<unsigned long long>(firstSeed), static_cast<unsigned long long>(firstSeed + nCases - 1),
                static_cast<unsigned long long>(totals.nCases), static_cast<unsigned long long>(totals.nFiles),
                static_cast<unsigned long long>(totals.nBytes), static_cast<unsigned long long>(totals.nObjects),
                static_cast<unsigned long long>(totals.nTextsCompared), totals.elementNames.size(), nSeen,
                classTags.size(), unseen.empty() ? "" : "; not seen:", unseen.c_str());
}

} // namespace
