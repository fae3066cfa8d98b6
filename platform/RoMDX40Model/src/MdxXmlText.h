#pragma once
// Text conversion between the UTF-8 of an XML file and the model's wide
// strings. Decoding does the whole XML value normalisation in one pass over
// the bytes (references, line ends, attribute white space), because the parser
// is run with all its own conversions off.
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace NMDX40 {
namespace NXmlText {

enum class VTextMode : unsigned char {
    Content,   // element text: references decoded
    Attribute, // attribute value: references decoded, literal white space becomes a space
    Raw,       // CDATA, comments, processing instructions, names: no references
};

struct VDecodeFailure {
    const char* pAt = nullptr; // the offending byte
    std::string message;
};

// Writes the wide text of nSize bytes of XML text at pText to pOut, which has
// room for nSize units (never more are needed), and moves pOut past it. False
// on malformed UTF-8, a character XML does not allow or a bad reference; then
// `failure` says where and why.
bool Decode(wchar_t*& pOut, const char* pText, std::size_t nSize, VTextMode mode, VDecodeFailure& failure);

// Appends the UTF-8 of a wide text, escaped for mode (Raw: not escaped).
// Throws std::invalid_argument naming the character when XML cannot carry it.
void AppendEscaped(std::string& out, std::wstring_view text, VTextMode mode);

// UTF-8 of a wide text for messages; characters that cannot be encoded become '?'.
std::string Utf8(std::wstring_view text);

// At most nMax bytes of a UTF-8 text, cut at a character boundary, with "..." when cut.
std::string Excerpt(std::string_view utf8, std::size_t nMax = 40);

inline bool IsXmlSpace(unsigned int c) { return c == 0x20 || c == 0x09 || c == 0x0A || c == 0x0D; }

// The text without the XML white space at its ends; bytes or wide units.
template <class Char>
std::basic_string_view<Char> TrimSpace(std::basic_string_view<Char> text)
{
    auto isSpace = [](Char c) { return IsXmlSpace(static_cast<unsigned int>(static_cast<std::make_unsigned_t<Char>>(c))); };
    std::size_t nBegin = 0, nEnd = text.size();
    while (nBegin < nEnd && isSpace(text[nBegin])) ++nBegin;
    while (nEnd > nBegin && isSpace(text[nEnd - 1])) --nEnd;
    return text.substr(nBegin, nEnd - nBegin);
}

} // namespace NXmlText
} // namespace NMDX40
