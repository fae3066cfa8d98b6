#pragma once
#include <string>

namespace NOrvaneUtil {
namespace NXml {
namespace NMdxEscape {

// The MDX escapes, appending to `out` in one pass. They are what
// VMdxXMLLexicalMarkup's escaping operations return; the token writer uses them
// to escape straight into the collected document. pText: zero-terminated, never null.

// TOut is std::wstring or the collected document (VWideText).

// " & ' < > become &#34; &#38; &#39; &#60; &#62;.
template <class TOut>
void AppendAttributeValue(TOut& out, const wchar_t* pText);
// " & < > become &quot; &amp; &lt; &gt;; the apostrophe stays.
template <class TOut>
void AppendText(TOut& out, const wchar_t* pText);
// Every hyphen that follows a hyphen of the input becomes &#45;.
template <class TOut>
void AppendCommentText(TOut& out, const wchar_t* pText);

// The comment escape as a new string, for comments written outside the token
// writer (the file comment).
std::wstring CommentText(const wchar_t* pText);

} // namespace NMdxEscape
} // namespace NXml
} // namespace NOrvaneUtil
