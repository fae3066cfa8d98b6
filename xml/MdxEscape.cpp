#include "xml/MdxEscape.h"

#include "textout/VWideText.h"

#include <string_view>
#include <type_traits>

namespace NOrvaneUtil {
namespace NXml {
namespace NMdxEscape {

namespace {

enum : unsigned char {
    kAttributeSpecial = 1,
    kTextSpecial = 2,
};

// What each unit below 256 needs; every other unit is copied unchanged.
struct VClassTable {
    unsigned char mClass[256];
    constexpr VClassTable() : mClass{}
    {
        mClass[static_cast<unsigned char>('"')] = kAttributeSpecial | kTextSpecial;
        mClass[static_cast<unsigned char>('&')] = kAttributeSpecial | kTextSpecial;
        mClass[static_cast<unsigned char>('<')] = kAttributeSpecial | kTextSpecial;
        mClass[static_cast<unsigned char>('>')] = kAttributeSpecial | kTextSpecial;
        mClass[static_cast<unsigned char>('\'')] = kAttributeSpecial;
    }
};
constexpr VClassTable kClasses;

inline unsigned ClassOf(wchar_t c)
{
    // wchar_t is signed on some platforms: compare as unsigned.
    const auto u = static_cast<std::make_unsigned_t<wchar_t>>(c);
    return u < 256u ? kClasses.mClass[u] : 0u;
}

std::wstring_view AttributeReference(wchar_t c)
{
    switch (c) {
    case L'"': return L"&#34;";
    case L'&': return L"&#38;";
    case L'\'': return L"&#39;";
    case L'<': return L"&#60;";
    default: return L"&#62;";
    }
}

std::wstring_view TextReference(wchar_t c)
{
    switch (c) {
    case L'"': return L"&quot;";
    case L'&': return L"&amp;";
    case L'<': return L"&lt;";
    default: return L"&gt;";
    }
}

// Copies runs that need no escape with one append each.
template <unsigned Mask, class TOut, typename TReference>
void AppendEscaped(TOut& out, const wchar_t* p, TReference reference)
{
    const wchar_t* pRun = p;
    for (; *p != L'\0'; ++p) {
        if (ClassOf(*p) & Mask) {
            out.append(pRun, static_cast<std::size_t>(p - pRun));
            out.append(reference(*p));
            pRun = p + 1;
        }
    }
    out.append(pRun, static_cast<std::size_t>(p - pRun));
}

} // namespace

template <class TOut>
void AppendAttributeValue(TOut& out, const wchar_t* pText)
{
    AppendEscaped<kAttributeSpecial>(out, pText, AttributeReference);
}

template <class TOut>
void AppendText(TOut& out, const wchar_t* pText)
{
    AppendEscaped<kTextSpecial>(out, pText, TextReference);
}

template <class TOut>
void AppendCommentText(TOut& out, const wchar_t* pText)
{
    // The first hyphen of a run stays; the test looks at the input, not the output.
    const wchar_t* p = pText;
    const wchar_t* pRun = p;
    for (; *p != L'\0'; ++p) {
        if (*p == L'-' && p != pText && p[-1] == L'-') {
            out.append(pRun, static_cast<std::size_t>(p - pRun));
            out.append(L"&#45;", 5);
            pRun = p + 1;
        }
    }
    out.append(pRun, static_cast<std::size_t>(p - pRun));
}

template void AppendAttributeValue(std::wstring&, const wchar_t*);
template void AppendAttributeValue(VWideText&, const wchar_t*);
template void AppendText(std::wstring&, const wchar_t*);
template void AppendText(VWideText&, const wchar_t*);
template void AppendCommentText(std::wstring&, const wchar_t*);
template void AppendCommentText(VWideText&, const wchar_t*);

std::wstring CommentText(const wchar_t* pText)
{
    std::wstring result;
    AppendCommentText(result, pText);
    return result;
}

} // namespace NMdxEscape
} // namespace NXml
} // namespace NOrvaneUtil
