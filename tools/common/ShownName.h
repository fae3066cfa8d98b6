#pragma once
// How the tools show a name (a file name, a path, a text they did not
// compose) to a person, on a terminal or in a log: a name of printable UTF-8
// is shown as it is; any other is shown in double quotes with C escapes, so
// that no byte of it can move the cursor, clear the screen or start a line
// of its own. The report file has JSON's escapes instead (ReportJson).
#include <string>

namespace NTools {

// The name as it is when every character is printable UTF-8 (spaces
// included) and it does not begin with a double quote; otherwise "..." with
// \a \b \t \n \v \f \r \" \\ and three octal digits for each other control
// byte (0x00..0x1F, 0x7F), for both bytes of a C1 control (U+0080..U+009F)
// and for each byte that is no part of a UTF-8 character: "a\nb.xml",
// "caf\351.xml". Every message path of the tools shows names through here.
std::string ShownName(const std::string& name);

// A name as it stands in a sentence: a plain one between apostrophes
// ('a.xml'), any other in ShownName's double quotes alone ("a\nb.xml").
std::string QuotedName(const std::string& name);

} // namespace NTools
