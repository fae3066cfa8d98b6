/*
 * Walks the trees of a written file and its marker twin in step and reports the first difference.
 * Where the twin holds a marker, its number picks a recorded model text; that text goes through a
 * model of the writer's escaping, then through a model of the parser's normalisation, and the
 * result must equal what libxml2 read from the other file. The recording and marker sources at the
 * end number texts in the order they are handed out, and the whole comparison rests on those two
 * numberings staying equal.
 */
#include "reliability/ReadBackJudge.h"

#include "reliability/LibXml.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <type_traits>
#include <utility>

namespace NTest {

namespace {

// --- characters

bool IsXmlChar(char32_t c)
{
    // The gap between U+D7FF and U+E000 leaves out the surrogates, so a lone half kept by
    // CodePoints is replaced in FileCharacters.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The characters of a model text as the file holds them (see the head comment).
// The code points of a model text: a surrogate pair is one, also in two
// 32-bit units; a lone half stays what it is.
std::u32string CodePoints(const std::wstring& text)
{
    std::u32string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Going through the unsigned type keeps a unit from being sign-extended where wchar_t is
        // signed.
        char32_t c = static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(text[i]));
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
            const char32_t low = static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(text[i + 1]));
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // For example D83D DE00: 0x3D << 10 is 0xF400, plus 0x200 is 0xF600, plus 0x10000
                // is U+1F600.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        result += c;
    }
    return result;
}

// The characters of a model text as the file holds them (see the header).
std::u32string FileCharacters(const std::wstring& text)
{
    // Pairs are joined before the replacement; otherwise a valid pair would turn into two U+FFFD
    // where the file holds one character.
    std::u32string result = CodePoints(text);
    for (char32_t& c : result)
        if (!IsXmlChar(c)) c = U'\uFFFD';
    return result;
}

// Takes the length from the lead byte and does not validate, which suffices for the UTF-8 strings
// that libxml2 hands out. E2 82 AC has n = 3: 0x2, then 0x82, then 0x20AC.
std::u32string FromUtf8(const std::string& bytes)
{
    std::u32string result;
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
        // The size check stops a sequence cut off at the end from reading past the string.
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
        // The backslash is escaped as well, so that an escape in a message cannot be confused with
        // the same characters in the text.
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            shown += static_cast<char>(c);
        } else {
            // Room enough for eight hexadecimal digits: with the four fixed characters and the
            // terminator that is 13 bytes.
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

// Looks back at the input and not at the result, so every hyphen after the first in a run is
// escaped: "---" gives "-&#45;&#45;".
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

// "a?>b" gives "a? >b", so the content cannot end the instruction early.
std::u32string MendedInstructionContent(const std::u32string& text)
{
    std::u32string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'>' && i > 0 && text[i - 1] == U'?') result += U' ';
        result += text[i];
    }
    return result;
}

// The colon counts as a name character, so a target with a colon stays as it is; CollectError in
// LibXml.cpp lets the resulting namespace report pass.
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

// Works on the model's own characters: "1a b" gives "_a_b", since a digit may not start a name and
// a space may not stand in one.
std::u32string MendedTarget(const std::u32string& text)
{
    if (text.empty()) return U"_";
    std::u32string result;
    // Setting bit 0x20 folds the case of ASCII letters. The size test limits this to the whole
    // name, so "XML" becomes "_XML" while "xml-a" is unchanged.
    if (text.size() == 3 && (text[0] | 0x20) == U'x' && (text[1] | 0x20) == U'm' && (text[2] | 0x20) == U'l')
        result += U'_';
    for (std::size_t i = 0; i < text.size(); ++i)
        result += (i == 0 ? IsNameStartChar(text[i]) : IsNameChar(text[i])) ? text[i] : U'_';
    return result;
}

// One model text, as it stands in the file's markup before parsing.
std::u32string Written(VKind kind, const std::wstring& modelText)
{
    // A name is judged by its own characters: what no file can hold is no name character either.
    if (kind == VKind::InstructionTarget) return MendedTarget(CodePoints(modelText));
    // Targets have to leave before this replacement: U+FFFD passes IsNameStartChar, so it would be
    // kept where an underscore is expected.
    const std::u32string text = FileCharacters(modelText);
    switch (kind) {
    case VKind::Comment: return EscapedComment(text);
    case VKind::InstructionContent: return MendedInstructionContent(text);
    default: return text;
    }
}

// What the parser gives for a whole node whose written form is `text`.
std::u32string ReadBack(VKind kind, std::u32string text)
{
    // A mended name holds no white space, so there is nothing to normalise.
    if (kind == VKind::InstructionTarget) return text;
    // This looks at the whole node, because only its last character meets the closing "-->". "a-"
    // gets the space; "a--" was written as "a-&#45;" and ends in a semicolon, so it gets none.
    if (kind == VKind::Comment && !text.empty() && text.back() == U'-') text += U' ';
    for (char32_t& c : text) {
        // CR has to become LF first, so that the next test turns it into a space in an attribute
        // value.
        if (c == U'\r') c = U'\n';
        if (kind == VKind::Attribute && (c == U'\n' || c == U'\t')) c = U' ';
    }
    if (kind == VKind::InstructionContent) {
        // Runs after the loop above, so a leading CR is already an LF and is skipped too.
        std::size_t n = 0;
        while (n < text.size() && (text[n] == U' ' || text[n] == U'\t' || text[n] == U'\n')) ++n;
        text.erase(0, n);
    }
    return text;
}

// --- comparing the two trees


class VTreeComparison {
public:
    // Both arguments are kept as references and must outlive the comparison.
    VTreeComparison(const std::vector<std::wstring>& texts, VJudgeTotals& totals) : mTexts(texts), mTotals(totals) {}

    // Starts at the document's children, so comments and instructions outside the root element are
    // compared as well.
    void CompareDocuments(const xmlDoc* pRandom, const xmlDoc* pMarked) { CompareChildren(pRandom->children, pMarked->children, ""); }
    const std::string& Failure() const { return mFailure; }

private:
    // The marker file's text with every marker replaced by what the parser must
    // give for it.
    std::u32string Expected(VKind kind, const std::u32string& marked)
    {
        // Each text is escaped on its own, then the joined node goes through ReadBack. With text 3
        // being "a--b", a marked comment "Qx3xQ!" gives "a-&#45;b!".
        std::u32string written;
        for (std::size_t i = 0; i < marked.size();) {
            std::size_t end = i + 2;
            // compare() clamps to what is left of the string, so a tail of one character simply
            // does not match.
            if (marked.compare(i, 2, U"Qx") == 0) {
                while (end < marked.size() && marked[end] >= U'0' && marked[end] <= U'9') ++end;
                if (end > i + 2 && marked.compare(end, 2, U"xQ") == 0) {
                    std::size_t index = 0;
                    for (std::size_t k = i + 2; k < end; ++k) index = index * 10 + (marked[k] - U'0');
                    // A number outside the recorded texts is no marker; its characters stay in the
                    // expected text as they are.
                    if (index < mTexts.size()) {
                        written += Written(kind, mTexts[index]);
                        ++mTotals.nTextsCompared;
                        i = end + 2;
                        continue;
                    }
                }
            }
            // Characters outside markers come from the writer itself and are already in written
            // form, so they get no escaping.
            written += marked[i++];
        }
        return ReadBack(kind, written);
    }

    // A null pointer, as for an instruction without content, compares as an empty text.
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
        // Later differences are mostly consequences of the first, so only that one is kept; the
        // walk also uses the empty string as its sign to go on.
        if (mFailure.empty()) mFailure = message;
    }

    // Adjacent text nodes as one, as a reader of the element's content sees them.
    static std::vector<std::pair<const xmlNode*, std::string>> Children(const xmlNode* pFirst)
    {
        // The two files hold texts of different lengths, so a run of text split into several nodes
        // could be split differently in each. Joining the pieces keeps the child counts
        // comparable.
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
        // Equal counts are what allows one index to serve both lists below.
        if (random.size() != marked.size()) {
            Fail(where + ": " + std::to_string(random.size()) + " child nodes, expected " + std::to_string(marked.size()));
            return;
        }
        for (std::size_t i = 0; i < random.size() && mFailure.empty(); ++i) {
            const xmlNode* pA = random[i].first;
            const xmlNode* pB = marked[i].first;
            const std::string here = where + "/" + std::to_string(i + 1);
            if (pA->type != pB->type) {
                Fail(here + ": node type " + std::to_string(pA->type) + ", expected " + std::to_string(pB->type));
                return;
            }
            switch (pB->type) {
            case XML_TEXT_NODE:
            case XML_CDATA_SECTION_NODE:
                // Takes the joined text from the lists, since the node itself holds only the first
                // piece of a run.
                CompareText(VKind::Text, here, reinterpret_cast<const xmlChar*>(random[i].second.c_str()),
                            reinterpret_cast<const xmlChar*>(marked[i].second.c_str()));
                break;
            case XML_COMMENT_NODE: CompareText(VKind::Comment, here, pA->content, pB->content); break;
            case XML_PI_NODE:
                // The target of the marked file is itself a marker, so it is looked up like any
                // other text.
                CompareText(VKind::InstructionTarget, here, pA->name, pB->name);
                CompareText(VKind::InstructionContent, here + "<?" + reinterpret_cast<const char*>(pB->name), pA->content,
                            pB->content);
                break;
            case XML_ELEMENT_NODE: CompareElements(pA, pB, where + "/" + QualifiedName(pB)); break;
            // Any other node type is a failure even when both files have it.
            default: Fail(here + ": unexpected node type " + std::to_string(pB->type)); break;
            }
        }
    }

    void CompareElements(const xmlNode* pRandom, const xmlNode* pMarked, const std::string& where)
    {
        const std::string name = QualifiedName(pMarked);
        // Noted before the comparison, so a name counts as seen even if its element then differs.
        mTotals.elementNames.insert(name);
        if (QualifiedName(pRandom) != name) {
            Fail(where + ": element " + QualifiedName(pRandom));
            return;
        }
        const xmlNs* pNsA = pRandom->nsDef;
        const xmlNs* pNsB = pMarked->nsDef;
        // Declarations must agree in order, prefix and address, and are compared literally,
        // without looking up markers.
        for (; pNsA && pNsB; pNsA = pNsA->next, pNsB = pNsB->next) {
            if (xmlStrEqual(pNsA->prefix, pNsB->prefix) != 1 || xmlStrEqual(pNsA->href, pNsB->href) != 1)
                Fail(where + ": namespace declarations differ");
        }
        if (pNsA || pNsB) Fail(where + ": namespace declarations differ");
        const xmlAttr* pA = pRandom->properties;
        const xmlAttr* pB = pMarked->properties;
        // Attributes are paired by position. XML gives their order no meaning, but both files come
        // from the same writer and must agree in it.
        for (; pA && pB && mFailure.empty(); pA = pA->next, pB = pB->next) {
            const std::string attribute = QualifiedName(pB);
            if (QualifiedName(pA) != attribute) {
                Fail(where + ": attribute " + QualifiedName(pA) + ", expected " + attribute);
                return;
            }
            // xmlNodeGetContent returns a new string that the caller must free. The cast works
            // because xmlAttr begins with the same common fields as xmlNode.
            xmlChar* pValueA = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(pA));
            xmlChar* pValueB = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(pB));
            CompareText(VKind::Attribute, where + "@" + attribute, pValueA, pValueB);
            xmlFree(pValueA);
            xmlFree(pValueB);
        }
        // The loop also ends early on a failure with attributes left on both sides, so leftovers
        // mean a different count only while nothing has failed.
        if (mFailure.empty() && (pA || pB)) Fail(where + ": attribute count differs");
        if (mFailure.empty()) CompareChildren(pRandom->children, pMarked->children, where);
    }

    const std::vector<std::wstring>& mTexts;
    VJudgeTotals& mTotals;
    std::string mFailure;
};

std::string ReadWholeFile(const std::string& path)
{
    // Binary mode keeps each CR LF as it is in the file, so that the parser does the line-end
    // handling. A file that cannot be opened gives an empty string, which the parser then rejects.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The closing "xQ" separates the number from digits that follow: text 1 and then a literal 2 is
// "Qx1xQ2", not marker 12.
std::wstring Marker(std::size_t index) { return L"Qx" + std::to_wstring(index) + L"xQ"; }

} // namespace

std::wstring VRecordingSource::Record(std::wstring text)
{
    mTexts.push_back(text);
    return text;
}

std::wstring VMarkerSource::Text()
{
    // The inner source is asked even though its text is dropped, which keeps the random decisions
    // in step. An empty text uses up a number too, because the recording source stores empty texts
    // as well.
    const bool empty = mInner.Text().empty();
    const std::size_t index = mNext++;
    return empty ? std::wstring() : Marker(index);
}

std::wstring VMarkerSource::Target()
{
    // Called only to keep the decisions in step. An empty target still gets a marker, since it is
    // written as "_" and Written gives just that for an empty text.
    mInner.Target();
    return Marker(mNext++);
}

std::string JudgeReadBack(const std::string& path, const std::string& markedPath, const std::vector<std::wstring>& texts,
                          VJudgeTotals& totals)
{
    // Both results stay alive to the end of the function, as the comparison works on raw pointers
    // into their trees.
    const VParsedXml parsed = ParseXmlMemory(ReadWholeFile(path));
    if (!parsed.Ok()) return "libxml2 rejects the file:\n" + parsed.ErrorText();
    const VParsedXml marked = ParseXmlMemory(ReadWholeFile(markedPath));
    if (!marked.Ok()) return "libxml2 rejects the marker file:\n" + marked.ErrorText();
    VTreeComparison comparison(texts, totals);
    comparison.CompareDocuments(parsed.pDoc.get(), marked.pDoc.get());
    return comparison.Failure();
}

} // namespace NTest
