#pragma once
// The MDX 4.0 input format described from the model's def tables (through
// VMdxSchema): a RELAX NG schema for editors and validators, and the member
// tables of docs/mdx40-format.md. Both are generated, checked in and checked
// to be current by the tests.
#include <string>

namespace NMdxFormat {

// The schema (RELAX NG, XML syntax) of documents that the reader accepts as
// far as their shape goes: elements, attributes and texts, in any order, each
// single member at most once, number and enumeration texts well formed; with
// `strict`, mandatory members present (VMdxReaderOptions::strict).
std::string RelaxNgSchema(bool strict);

// One Markdown table per class with an element of its own: each member's XML
// name, where it stands, its type, whether it is mandatory, its enumeration texts.
std::string MemberTables();

// The markers around the member tables in docs/mdx40-format.md.
extern const char* const kTablesBegin;
extern const char* const kTablesEnd;

// `document` with the text between the markers replaced by `tables`; false
// (document unchanged) when the markers are missing.
bool ReplaceMemberTables(std::string& document, const std::string& tables);

} // namespace NMdxFormat
