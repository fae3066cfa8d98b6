/*
 * Escapes zero-terminated wide text for the places where XML can hold it: attribute values,
 * character data, comments, and processing instruction targets and contents. A table gives each
 * unit a set of class bits, and each escaping routine picks the bits it must act on by a mask. The
 * Append templates write to a wide string or straight into the UTF-8 document text, which has its
 * own faster loop. They put a replacement character or an underscore where a unit cannot stand,
 * whereas the two Generic functions build a new string and escape markup characters only.
 */
#include "xml/MdxEscape.h"

#include "textout/Utf8Encode.h"
#include "textout/VUtf8Text.h"

#include <cstdint>
#include <string_view>

namespace NOrvaneUtil {
namespace NXml {
namespace NMdxEscape {

namespace {

// Single bits, so that one unit can belong to several classes and one mask can ask for several:
// '<' holds 1 + 2 + 8 = 11.
enum : unsigned char {
    kAttributeSpecial = 1,    // " & ' < >
    kTextSpecial = 2,         // " & < >
    kNotXml = 4,              // no XML 1.0 document can hold it, not even as a reference
    kGenericTextSpecial = 8,  // & < >
};

constexpr wchar_t kReplacement = L'\uFFFD';
constexpr wchar_t kNameReplacement = L'_';

// What each unit below 256 needs.
struct VClassTable {
    unsigned char mClass[256];
    constexpr VClassTable() : mClass{}
    {
        // Starts at 1 because zero is the terminator and ends every loop before it could be
        // escaped. Tab, line feed and carriage return keep class 0 and pass through.
        for (unsigned u = 1; u < 0x20; ++u)
            if (u != 0x09 && u != 0x0A && u != 0x0D) mClass[u] = kNotXml;
        mClass[static_cast<unsigned char>('"')] = kAttributeSpecial | kTextSpecial;
        mClass[static_cast<unsigned char>('&')] = kAttributeSpecial | kTextSpecial | kGenericTextSpecial;
        mClass[static_cast<unsigned char>('<')] = kAttributeSpecial | kTextSpecial | kGenericTextSpecial;
        mClass[static_cast<unsigned char>('>')] = kAttributeSpecial | kTextSpecial | kGenericTextSpecial;
        mClass[static_cast<unsigned char>('\'')] = kAttributeSpecial;
    }
};
constexpr VClassTable kClasses;

using VUnit = NUtf8::VUnit;

inline unsigned ClassOf(wchar_t c)
{
    // wchar_t is signed on some platforms: compare as unsigned.
    const auto u = static_cast<VUnit>(c);
    if (u < 256u) return kClasses.mClass[u];
    // Setting the lowest bit folds 0xFFFE onto 0xFFFF, so one comparison covers both. Surrogate
    // halves get class 0, which keeps a pair together in its run.
    return (u | 1u) == 0xFFFFu ? static_cast<unsigned>(kNotXml) : 0u;  // U+FFFE and U+FFFF
}

inline std::wstring_view DecimalReference(wchar_t c)
{
    switch (c) {
    case L'"': return L"&#34;";
    case L'&': return L"&#38;";
    case L'\'': return L"&#39;";
    case L'<': return L"&#60;";
    case L'>': return L"&#62;";
    // Reached for units that XML cannot hold. The view has no terminator, so its length of 1 must
    // be kept; it stays valid because it points at a constant of static lifetime.
    default: return std::wstring_view(&kReplacement, 1);
    }
}

inline std::wstring_view NamedReference(wchar_t c)
{
    switch (c) {
    case L'"': return L"&quot;";
    case L'&': return L"&amp;";
    case L'\'': return L"&apos;";
    case L'<': return L"&lt;";
    case L'>': return L"&gt;";
    default: return std::wstring_view(&kReplacement, 1);
    }
}

// The one escaping loop of attribute values and character data: each unit
// whose class has a bit of Mask becomes reference(unit); runs that need no
// escape are copied with one append each.
template <unsigned Mask, class TOut, typename TReference>
void AppendEscaped(TOut& out, const wchar_t* p, TReference reference)
{
    const wchar_t* pRun = p;
    for (; *p != L'\0'; ++p) {
        if (ClassOf(*p) & Mask) {
            out.append(pRun, static_cast<std::size_t>(p - pRun));
            out.append(reference(*p));
            // The next run starts behind the escaped unit. With "a<b" as character data, "a" is
            // appended, then "&lt;", and the final append after the loop adds "b".
            pRun = p + 1;
        }
    }
    out.append(pRun, static_cast<std::size_t>(p - pRun));
}

// The same into the collected document, in one pass: ASCII that needs no
// escape is encoded where it is read, and only the rest (references,
// non-ASCII runs) goes through the text's own appends.
template <unsigned Mask, typename TReference>
void AppendEscaped(VUtf8Text& out, const wchar_t* p, TReference reference)
{
    constexpr int kUnitsPerRound = 64;  // each at most two bytes (LF as CR LF)
    const bool crLf = out.LineFeedsAsCrLf();
    for (;;) {
        if (*p == L'\0') return;
        const auto first = static_cast<VUnit>(*p);
        // While a surrogate half is held back, even an ASCII unit has to go through append, since
        // bytes written directly would overtake that half.
        if (out.HasPendingHalf() || first >= 0x80) {
            // A run of units beyond ASCII, or one that meets a held-back half.
            const wchar_t* pRun = p;
            while (*p != L'\0' && static_cast<VUnit>(*p) >= 0x80 && !(ClassOf(*p) & Mask)) ++p;
            // The run is empty if the first unit needs a reference or is ASCII behind a held-back
            // half. Consuming exactly one unit here keeps the outer loop moving.
            if (p == pRun) {
                if (ClassOf(*p) & Mask)
                    out.append(reference(*p));
                else
                    out.append(p, 1);
                ++p;
            } else {
                out.append(pRun, static_cast<std::size_t>(p - pRun));
            }
            continue;
        }
        // Room for the worst case of a round, 2 * 64 = 128 bytes, so the inner loop needs no
        // bounds check of its own.
        char* pOut = out.BeginDirect(2 * kUnitsPerRound);
        for (int n = 0; n < kUnitsPerRound; ++n, ++p) {
            const auto u = static_cast<VUnit>(*p);
            // The test for 0x80 comes first and keeps the table index in range. Leaving before ++p
            // keeps p on the stopping unit, so the terminator is never passed.
            if (u >= 0x80 || u == 0 || (kClasses.mClass[u] & Mask)) break;
            if (u == L'\n' && crLf) *pOut++ = '\r';
            *pOut++ = static_cast<char>(u);
        }
        // The direct bytes must be closed off before the reference is appended, or the two would
        // not follow each other in the text.
        out.EndDirect(pOut);
        const auto u = static_cast<VUnit>(*p);
        if (u != 0 && u < 0x80 && (kClasses.mClass[u] & Mask)) {
            out.append(reference(*p));
            ++p;
        }
    }
}

} // namespace

template <class TOut>
void AppendAttributeValue(TOut& out, const wchar_t* pText)
{
    // For VUtf8Text, overload resolution prefers the more specialised AppendEscaped; a wide string
    // takes the general one.
    AppendEscaped<kAttributeSpecial | kNotXml>(out, pText, DecimalReference);
}

template <class TOut>
void AppendText(TOut& out, const wchar_t* pText)
{
    // An apostrophe stays as it is here, but a quotation mark becomes "&quot;".
    AppendEscaped<kTextSpecial | kNotXml>(out, pText, NamedReference);
}

template <class TOut>
void AppendCommentText(TOut& out, const wchar_t* pText)
{
    // The first hyphen of a run stays; the test looks at the input, not the output.
    const wchar_t* p = pText;
    const wchar_t* pRun = p;
    for (; *p != L'\0'; ++p) {
        std::wstring_view replacement;
        // "a---b" becomes "a-&#45;&#45;b". The check against pText keeps p[-1] from reading before
        // the text. Markup characters are left alone, as a comment does not need them escaped.
        if (*p == L'-' && p != pText && p[-1] == L'-')
            replacement = L"&#45;";
        else if (ClassOf(*p) & kNotXml)
            replacement = std::wstring_view(&kReplacement, 1);
        else
            continue;
        out.append(pRun, static_cast<std::size_t>(p - pRun));
        out.append(replacement);
        pRun = p + 1;
    }
    out.append(pRun, static_cast<std::size_t>(p - pRun));
}

template <class TOut>
void AppendProcessingInstructionText(TOut& out, const wchar_t* pText)
{
    const wchar_t* p = pText;
    const wchar_t* pRun = p;
    for (; *p != L'\0'; ++p) {
        if (*p == L'>' && p != pText && p[-1] == L'?') {
            out.append(pRun, static_cast<std::size_t>(p - pRun));
            out.push_back(L' ');
            // The run restarts at the '>' itself, not behind it, so the next append still copies
            // it: "a?>b" becomes "a? >b".
            pRun = p;
        } else if (ClassOf(*p) & kNotXml) {
            out.append(pRun, static_cast<std::size_t>(p - pRun));
            out.push_back(kReplacement);
            pRun = p + 1;
        }
    }
    out.append(pRun, static_cast<std::size_t>(p - pRun));
}

namespace {

bool IsNameStartChar(std::uint32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ':' || c == '_' ||
           (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
           (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameChar(std::uint32_t c)
{
    return IsNameStartChar(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// Compares with the lower-case letter and its ASCII capital only, so the result does not depend on
// a locale.
bool IsLetter(wchar_t c, char lower) { return c == static_cast<wchar_t>(lower) || c == static_cast<wchar_t>(lower - 'a' + 'A'); }

} // namespace

template <class TOut>
void AppendProcessingInstructionTarget(TOut& out, const wchar_t* pTarget)
{
    if (*pTarget == L'\0') {
        out.push_back(kNameReplacement);
        return;
    }
    // XML reserves this target in any mix of case, so "XML" becomes "_XML". The terminator test
    // lets longer names such as "xml-stylesheet" through, and a shorter target ends the chain at
    // its own terminator.
    if (IsLetter(pTarget[0], 'x') && IsLetter(pTarget[1], 'm') && IsLetter(pTarget[2], 'l') && pTarget[3] == L'\0')
        out.push_back(kNameReplacement);
    for (const wchar_t* p = pTarget; *p != L'\0';) {
        // Code points as the UTF-8 conversion sees them: a surrogate pair is one
        // character also when held in two 32-bit units.
        const wchar_t* pStart = p;
        std::uint32_t c = static_cast<VUnit>(*p++);
        // Looking one unit ahead is within bounds, because at worst it reads the terminator. A
        // lone surrogate half lies in none of the name ranges and becomes an underscore.
        if (NUtf8::IsHighSurrogate(c) && NUtf8::IsLowSurrogate(static_cast<VUnit>(*p)))
            c = NUtf8::JoinSurrogates(c, static_cast<VUnit>(*p++));
        // The first character has the stricter rule: "1a" becomes "_a", while "a1" stays. A
        // rejected pair gives one underscore, not two.
        if (pStart == pTarget ? IsNameStartChar(c) : IsNameChar(c))
            out.append(pStart, static_cast<std::size_t>(p - pStart));
        else
            out.push_back(kNameReplacement);
    }
}

// The template bodies are in this file, so callers elsewhere link against these instantiations;
// another output type needs its own set here.
template void AppendAttributeValue(std::wstring&, const wchar_t*);
template void AppendAttributeValue(VUtf8Text&, const wchar_t*);
template void AppendText(std::wstring&, const wchar_t*);
template void AppendText(VUtf8Text&, const wchar_t*);
template void AppendCommentText(std::wstring&, const wchar_t*);
template void AppendCommentText(VUtf8Text&, const wchar_t*);
template void AppendProcessingInstructionText(std::wstring&, const wchar_t*);
template void AppendProcessingInstructionText(VUtf8Text&, const wchar_t*);
template void AppendProcessingInstructionTarget(std::wstring&, const wchar_t*);
template void AppendProcessingInstructionTarget(VUtf8Text&, const wchar_t*);

std::wstring CommentText(const wchar_t* pText)
{
    std::wstring result;
    AppendCommentText(result, pText);
    return result;
}

std::wstring GenericAttributeValue(const wchar_t* pText)
{
    std::wstring result;
    // Unlike AppendAttributeValue, this uses named references, and its mask lacks kNotXml, so a
    // control character such as U+0001 is copied unchanged.
    AppendEscaped<kAttributeSpecial>(result, pText, NamedReference);
    return result;
}

std::wstring GenericText(const wchar_t* pText)
{
    std::wstring result;
    // Quotation marks stay as they are here, in contrast to AppendText.
    AppendEscaped<kGenericTextSpecial>(result, pText, NamedReference);
    return result;
}

} // namespace NMdxEscape
} // namespace NXml
} // namespace NOrvaneUtil
