/*
 * Splits an XML buffer into tokens, one per call of Next(), and checks that start and end tags
 * pair up. At a '<' Next() hands over to Markup(), otherwise it takes the text up to the next one;
 * the functions behind it move mp past what they accept and fill mName, mText and mAttributes.
 * mOpen, the names of the open elements, serves both the pairing check and SkipElement(). Fail()
 * and a document type set mStopped, after which Next() reads no further. The loops over spaces and
 * names have no end test: they rely on the 0 byte at mpEnd.
 */
#include "VXmlScanner.h"

#include <cstdint>
#include <cstring>

namespace NMDX40 {
namespace NReader {

namespace {

// Names as XML 1.0 has them, where every byte of a multi-byte UTF-8
// character may stand (the decoder checks the characters themselves).
enum : unsigned char { kSpace = 1, kNameStart = 2, kName = 4 };

struct VCharClasses {
    // Byte 0 keeps class 0, which is what stops SkipSpace() and SkipName() at the terminator.
    unsigned char classes[256] = {};
    constexpr void Set(unsigned char c, unsigned char cls) { classes[c] = cls; }
    constexpr VCharClasses()
    {
        for (unsigned char c : {' ', '\t', '\n', '\r'}) Set(c, kSpace);
        for (unsigned char c = 'a'; c <= 'z'; ++c) Set(c, kNameStart | kName);
        for (unsigned char c = 'A'; c <= 'Z'; ++c) Set(c, kNameStart | kName);
        // The counter is wider than a byte: an unsigned char would wrap from 0xFF to 0 and the
        // loop would not end.
        for (unsigned int c = 0x80; c <= 0xFF; ++c) Set(static_cast<unsigned char>(c), kNameStart | kName);
        for (unsigned char c : {'_', ':'}) Set(c, kNameStart | kName);
        for (unsigned char c = '0'; c <= '9'; ++c) Set(c, kName);
        for (unsigned char c : {'-', '.'}) Set(c, kName);
    }
};

constexpr VCharClasses kClasses;

// Where char is signed, a UTF-8 byte such as 0xC3 would be a negative index without the cast.
inline bool Is(const char* p, unsigned char cls) { return (kClasses.classes[static_cast<unsigned char>(*p)] & cls) != 0; }

inline const char* SkipSpace(const char* p)
{
    while (Is(p, kSpace)) ++p;
    return p;
}

inline const char* SkipName(const char* p)
{
    while (Is(p, kName)) ++p;
    return p;
}

bool StartsWith(const char* p, const char* pEnd, std::string_view prefix)
{
    // The length is tested first, so memcmp does not read past pEnd when fewer bytes are left than
    // the prefix has.
    return static_cast<std::size_t>(pEnd - p) >= prefix.size() && std::memcmp(p, prefix.data(), prefix.size()) == 0;
}

// The first occurrence of `needle` in [p, pEnd), or null.
const char* Find(const char* p, const char* pEnd, std::string_view needle)
{
    // needle must not be empty. After a partial match the search resumes one byte on, so in "]]]>"
    // the close "]]>" is found at offset 1.
    const char first = needle[0];
    while (p < pEnd) {
        p = static_cast<const char*>(std::memchr(p, first, static_cast<std::size_t>(pEnd - p)));
        if (!p) return nullptr;
        if (StartsWith(p, pEnd, needle)) return p;
        ++p;
    }
    return nullptr;
}

} // namespace

VXmlScanner::VXmlScanner(const char* pBegin, const char* pEnd) : mp(pBegin), mpBegin(pBegin), mpEnd(pEnd)
{
    if (StartsWith(mp, mpEnd, "\xEF\xBB\xBF")) mp += 3; // a byte order mark
    mAttributes.reserve(16);
    mOpen.reserve(64);
}

VXmlScanner::VToken VXmlScanner::Fail(const char* pAt, const char* pText)
{
    mpErrorAt = pAt;
    mpErrorText = pText;
    mStopped = VToken::Malformed;
    return VToken::Malformed;
}

VXmlScanner::VToken VXmlScanner::Next()
{
    if (mStopped != VToken::Text) return mStopped;
    if (mEndPending) {
        // The second half of an empty element: StartTag() has already moved mp past the tag and
        // pushed the name, so no input is read here. mpStart is set further down, so Start() still
        // gives the '<' of that tag.
        mEndPending = false;
        mName = mOpen.back();
        mOpen.pop_back();
        return VToken::EndTag;
    }
    mpStart = mp;
    if (mp == mpEnd) {
        // At the last byte, where an editor's cursor shows the end of the file.
        if (!mOpen.empty()) return Fail(mp > mpBegin ? mp - 1 : mp, "Start-end tags mismatch");
        mStopped = VToken::End;
        return VToken::End;
    }
    if (*mp == '<') return Markup();
    // mp is before mpEnd and not on a '<', so a text token has at least one byte.
    const char* pLess = static_cast<const char*>(std::memchr(mp, '<', static_cast<std::size_t>(mpEnd - mp)));
    const char* pTextEnd = pLess ? pLess : mpEnd;
    mText = std::string_view(mp, static_cast<std::size_t>(pTextEnd - mp));
    mp = pTextEnd;
    return VToken::Text;
}

VXmlScanner::VToken VXmlScanner::Markup()
{
    const char* p = mp + 1;
    if (Is(p, kNameStart)) return StartTag();
    switch (*p) {
    case '/': return EndTag();
    case '!': return Bang();
    case '?': return Question();
    default: return Fail(mp, "Unrecognized tag");
    }
}

// pClose points to one more byte that ends the list, '?' for the declaration, and is null for a
// start tag. The loop stops at the first closing byte without looking at the next; the callers
// check the whole close. On a fault mp stays where it was.
bool VXmlScanner::ScanAttributes(const char* pClose, const char* pTagError, const char* pAttributeError)
{
    mAttributes.clear();
    const char* p = mp;
    for (;;) {
        // Detects a missing space: in a="1"b="2" nothing is skipped after the first value, so p
        // still equals pAfterName at the b and the tag is refused.
        const char* pAfterName = p;
        p = SkipSpace(p);
        if (*p == '>' || *p == '/' || (pClose && *p == *pClose)) break;
        // Attributes stand apart from the name and from each other.
        if (p == pAfterName) return Fail(p, pTagError), false;
        if (!Is(p, kNameStart)) return Fail(p, pAttributeError), false;
        const char* pName = p;
        p = SkipName(p);
        const std::string_view name(pName, static_cast<std::size_t>(p - pName));
        p = SkipSpace(p);
        if (*p != '=') return Fail(p, pAttributeError), false;
        p = SkipSpace(p + 1);
        if (*p != '"' && *p != '\'') return Fail(p, pAttributeError), false;
        const char* pValue = p + 1;
        // The value ends at the kind of quote that opened it, so a '>' or the other quote may
        // stand inside.
        const char* pQuote = static_cast<const char*>(std::memchr(pValue, *p, static_cast<std::size_t>(mpEnd - pValue)));
        if (!pQuote) return Fail(p, pAttributeError), false;
        mAttributes.push_back({name, std::string_view(pValue, static_cast<std::size_t>(pQuote - pValue))});
        p = pQuote + 1;
    }
    mp = p;
    return true;
}

VXmlScanner::VToken VXmlScanner::StartTag()
{
    const char* pName = mp + 1;
    mp = SkipName(pName);
    mName = std::string_view(pName, static_cast<std::size_t>(mp - pName));
    if (!ScanAttributes(nullptr, "Error parsing start element tag", "Error parsing element attribute")) return VToken::Malformed;
    if (*mp == '>') {
        ++mp;
    } else if (mp[0] == '/' && mp[1] == '>') {
        mp += 2;
        mEndPending = true;
    } else {
        return Fail(mp, "Error parsing start element tag");
    }
    // Pushed for an empty element too: the pending end in Next() pops it again, and SkipElement()
    // counts on seeing that pop.
    mOpen.push_back(mName);
    return VToken::StartTag;
}

VXmlScanner::VToken VXmlScanner::EndTag()
{
    const char* pName = mp + 2;
    const char* p = SkipName(pName);
    mName = std::string_view(pName, static_cast<std::size_t>(p - pName));
    // The end tag must name the innermost open element: with a and then b open, an end tag for a
    // fails at its name.
    if (mOpen.empty() || mOpen.back() != mName) return Fail(pName, "Start-end tags mismatch");
    p = SkipSpace(p);
    if (*p != '>') return Fail(p, "Error parsing end element tag");
    mp = p + 1;
    mOpen.pop_back();
    return VToken::EndTag;
}

VXmlScanner::VToken VXmlScanner::Section(std::size_t nOpen, std::string_view close, VToken token, const char* pError)
{
    // The search starts behind the opening, so bytes of the opening cannot count as part of the
    // close.
    const char* pText = mp + nOpen;
    const char* pClose = Find(pText, mpEnd, close);
    if (!pClose) return Fail(mp, pError);
    mText = std::string_view(pText, static_cast<std::size_t>(pClose - pText));
    mp = pClose + close.size();
    return token;
}

VXmlScanner::VToken VXmlScanner::Bang()
{
    if (StartsWith(mp, mpEnd, "<!--")) return Section(4, "-->", VToken::Comment, "Error parsing comment");
    if (StartsWith(mp, mpEnd, "<![CDATA[")) return Section(9, "]]>", VToken::CData, "Error parsing CDATA section");
    if (StartsWith(mp, mpEnd, "<!DOCTYPE")) {
        // Its entities would never be expanded: the reader refuses it, so nothing after it is scanned.
        mpErrorAt = mp;
        mStopped = VToken::Doctype;
        return VToken::Doctype;
    }
    return Fail(mp, "Unrecognized tag");
}

VXmlScanner::VToken VXmlScanner::Question()
{
    const char* pName = mp + 2;
    if (!Is(pName, kNameStart)) return Fail(mp, "Error parsing processing instruction");
    const char* p = SkipName(pName);
    mName = std::string_view(pName, static_cast<std::size_t>(p - pName));
    // Setting bit 0x20 turns an ASCII capital into its small letter, so "XML" counts as well;
    // "xml-stylesheet" fails on its size and is an ordinary instruction.
    const bool declaration = mName.size() == 3 && (mName[0] | 0x20) == 'x' && (mName[1] | 0x20) == 'm' &&
                             (mName[2] | 0x20) == 'l';
    if (declaration) {
        if (!mOpen.empty()) return Fail(mp, "Error parsing document declaration");
        mp = p;
        if (!ScanAttributes("?", "Error parsing document declaration", "Error parsing document declaration"))
            return VToken::Malformed;
        // ScanAttributes() also stops at '>' and '/', so both bytes of the close are tested here.
        if (mp[0] != '?' || mp[1] != '>') return Fail(mp, "Error parsing document declaration");
        mp += 2;
        return VToken::Declaration;
    }
    // An instruction of a name alone has no space after it, and the test below would refuse it.
    if (p[0] == '?' && p[1] == '>') {
        mText = std::string_view(p, 0);
        mp = p + 2;
        return VToken::ProcessingInstruction;
    }
    if (!Is(p, kSpace)) return Fail(p, "Error parsing processing instruction");
    const char* pText = SkipSpace(p);
    const char* pClose = Find(pText, mpEnd, "?>");
    if (!pClose) return Fail(mp, "Error parsing processing instruction");
    mText = std::string_view(pText, static_cast<std::size_t>(pClose - pText));
    mp = pClose + 2;
    return VToken::ProcessingInstruction;
}

bool VXmlScanner::SkipElement()
{
    // This depth includes the element itself. With b inside a, skipping a starts at 1; the end of
    // b brings the size back to 1 and the scan goes on, the end of a brings it to 0.
    const std::size_t nDepth = mOpen.size();
    for (;;) {
        switch (Next()) {
        case VToken::EndTag:
            if (mOpen.size() < nDepth) return true;
            break;
        case VToken::End:
        case VToken::Malformed:
        case VToken::Doctype: return false;
        default: break;
        }
    }
}

} // namespace NReader
} // namespace NMDX40
