#pragma once
// The values of an object, read through the schema descriptors: which
// members are values (not objects of their own), whether two objects of one
// class hold the same, and how a value is shown in text and in JSON.
#include "RoMDX40Model/MdxModel.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace NMdx40Tool {

// One member that differs between two objects of the same class.
struct VMemberChange {
    std::string member;   // "NUMBER", "text" (the element's own text), "comment", "DATA_IDENTIFIERS comment"
    std::string oldText;  // shown as text: "\"2.3\"", "61831 (0xF187)", "(none)"
    std::string newText;
    std::string oldJson;  // the same as a JSON value: "\"2.3\"", "61831", "null"
    std::string newJson;
};

// Appends what differs between `a` and `b` (objects of one class), members in
// table order; with `comments` also their comments and processing
// instructions and those of their wrapped collections.
void DiffMembers(const NMDX40::VMdxElement& a, const NMDX40::VMdxElement& b, bool comments,
                 std::vector<VMemberChange>& changes);

// Whether `a` and `b` hold the same values in every member but member
// nSkipped (their objects below are not looked at).
bool SameValuesBut(const NMDX40::VMdxElement& a, const NMDX40::VMdxElement& b, int nSkipped);

// A hash of the values SameValuesBut compares.
std::uint64_t ValuesHashBut(const NMDX40::VMdxElement& element, int nSkipped);

// Value member `nMember` of `element` as text and as JSON ("(none)" and
// null when absent).
std::string ValueText(const NMDX40::VMdxElement& element, std::size_t nMember);
std::string ValueJson(const NMDX40::VMdxElement& element, std::size_t nMember);

// Index of the member named `xmlName` ("" for the element's own text);
// -1 when the class has none.
int FindMember(NMDX40::VMdxTagEnum tag, const char* pXmlName);

// Text quoted as a JSON string (" and \ escaped, control characters as \n,
// \t or \u00XX, a byte that is no part of a UTF-8 character as U+FFFD); also
// the form of texts in the text output.
void AppendQuoted(std::string& out, const std::string& utf8);
std::string Quoted(const std::string& utf8);

} // namespace NMdx40Tool
