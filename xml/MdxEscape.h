#pragma once
#include <string>

namespace NOrvaneUtil {
namespace NXml {
namespace NMdxEscape {

// The MDX escapes, appending to `out` in one pass. They are what
// VMdxXMLLexicalMarkup's escaping operations return; the token writer uses them
// to escape straight into the collected document. pText: zero-terminated, never null.
//
// A character that an XML 1.0 document cannot hold at all, not even as a
// character reference (a control character other than TAB, LF and CR, U+FFFE,
// U+FFFF), becomes U+FFFD in every MDX escape, so that no model text can make the
// file ill-formed. Everything else that no rule names is copied unchanged.

// TOut is std::wstring or the collected document (VUtf8Text).

// " & ' < > become &#34; &#38; &#39; &#60; &#62;.
template <class TOut>
void AppendAttributeValue(TOut& out, const wchar_t* pText);
// " & < > become &quot; &amp; &lt; &gt;; the apostrophe stays.
template <class TOut>
void AppendText(TOut& out, const wchar_t* pText);
// Every hyphen that follows a hyphen of the input becomes &#45;.
template <class TOut>
void AppendCommentText(TOut& out, const wchar_t* pText);

// Processing instructions hold no references. Content: a ">" that follows a
// "?" of the input gets a space before it, so "?>" cannot end the instruction
// early. Target: a character not allowed at its place in an XML name becomes
// "_", an empty target is "_", and "_" goes before a target that spells "xml"
// in any case (reserved for the declaration). "_" rather than U+FFFD: U+FFFD
// is a name character only under the fifth edition of XML 1.0.
template <class TOut>
void AppendProcessingInstructionText(TOut& out, const wchar_t* pText);
template <class TOut>
void AppendProcessingInstructionTarget(TOut& out, const wchar_t* pTarget);

// The comment escape as a new string, for comments written outside the token
// writer (the file comment).
std::wstring CommentText(const wchar_t* pText);

// The generic XML markup's escapes, as new strings: named references, and no
// character is replaced. " & ' < > become &quot; &amp; &apos; &lt; &gt; in
// attribute values; only & < > become &amp; &lt; &gt; in character data.
std::wstring GenericAttributeValue(const wchar_t* pText);
std::wstring GenericText(const wchar_t* pText);

} // namespace NMdxEscape
} // namespace NXml
} // namespace NOrvaneUtil
