#pragma once
// Inputs named in files, for batches longer than a command line.
#include <cstddef>
#include <string>
#include <vector>

namespace NMdx40To30 {

// One path of a list and the line it stands on (from 1).
struct VListedInput {
    std::string path;
    std::size_t nLine = 0;
};

// The paths of a list: one a line, LF or CR LF; empty lines are skipped.
std::vector<VListedInput> ListedInputs(const std::string& text);
std::vector<std::string> SplitInputList(const std::string& text);

// Replaces each "@FILE" among `inputs` with the paths listed in FILE, then
// appends those of each of `lists` (--files) in turn; "-" as a list's name is
// standard input, which can serve once only, and not both as a list and as a
// document. Returns why a list could not be used, empty when all went well.
// With pOrigins, it gets one entry per input of the result: where a listed
// one was listed ("list.txt:3", the list's name as messages show it;
// "<stdin>:3"), empty for one named on the command line.
std::string ExpandInputLists(std::vector<std::string>& inputs, const std::vector<std::string>& lists,
                             std::vector<std::string>* pOrigins = nullptr);

} // namespace NMdx40To30
