#pragma once
// Model text into HTML. Every text of a model or a file name reaches a page
// through here, so none of it can open an element, end an attribute or run.
#include <string>
#include <string_view>

namespace NMdx40Tool {

// `utf8` as HTML text, fit for element content and for quoted attribute
// values alike: & < > " ' as character references; a control character
// other than tab, line feed and carriage return, and each byte that is no
// part of a UTF-8 character, as U+FFFD.
void AppendHtml(std::string& out, std::string_view utf8);
std::string Html(std::string_view utf8);

// The same text lowercased in ASCII, for the search key a page's script
// compares with what is typed (escaped as AppendHtml does).
void AppendSearchKey(std::string& out, std::string_view utf8);

} // namespace NMdx40Tool
