#pragma once
// Inputs named in files, for batches longer than a command line.
#include <string>
#include <vector>

namespace NMdx40To30 {

// The paths of a list: one a line, LF or CR LF; empty lines are skipped.
std::vector<std::string> SplitInputList(const std::string& text);

// Replaces each "@FILE" among `inputs` with the paths listed in FILE, then
// appends those of each of `lists` (--files) in turn; "-" as a list's name is
// standard input, which can serve once only, and not both as a list and as a
// document. Returns why a list could not be used, empty when all went well.
std::string ExpandInputLists(std::vector<std::string>& inputs, const std::vector<std::string>& lists);

} // namespace NMdx40To30
