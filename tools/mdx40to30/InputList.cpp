/*
 * Builds the converter's full list of inputs from the command line's names and the list files.
 * ExpandInputLists walks the inputs, then the lists, and has ReadList load each list and append
 * its paths, which ListedInputs cuts out of the text. Paths and origins grow in step, so an index
 * means the same input in both. Errors travel as text, and an empty string is success.
 */
#include "InputList.h"

#include "OsConsole.h"
#include "OutputPlan.h"
#include "ShownName.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace NMdx40To30 {

namespace {

std::string ReadList(const std::string& name, bool& standardInputTaken, std::vector<std::string>& paths,
                     std::vector<std::string>& origins)
{
    std::string text;
    if (name == kStandardInput) {
        if (standardInputTaken) return "standard input ('-') can be read only once";
        standardInputTaken = true;
        std::string reason;
        if (!NTools::NOs::ReadStandardInput(text, reason))
            return "cannot read the list of inputs from standard input" + (reason.empty() ? "" : ": " + reason);
    } else {
        // Cleared so that the number of an earlier failure is not given as the reason; while it
        // stays 0, the message names none.
        errno = 0;
        std::ifstream file(std::filesystem::u8path(name), std::ios::binary);
        if (file) text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        if (!file || file.bad()) {
            const int error = errno;
            return "cannot read the list of inputs " + QuotedName(name) +
                   (error != 0 ? std::string(": ") + std::strerror(error) : "");
        }
    }
    for (VListedInput& listed : ListedInputs(text)) {
        paths.push_back(std::move(listed.path));
        origins.push_back(InputName(name) + ":" + std::to_string(listed.nLine));
    }
    return std::string();
}

} // namespace

std::vector<VListedInput> ListedInputs(const std::string& text)
{
    std::vector<VListedInput> paths;
    std::size_t start = 0;
    for (std::size_t nLine = 1; start < text.size(); ++nLine) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::size_t stop = end;
        if (stop > start && text[stop - 1] == '\r') --stop;
        if (stop > start) paths.push_back({std::string(text, start, stop - start), nLine});
        start = end + 1;
    }
    return paths;
}

std::vector<std::string> SplitInputList(const std::string& text)
{
    std::vector<std::string> paths;
    for (VListedInput& listed : ListedInputs(text)) paths.push_back(std::move(listed.path));
    return paths;
}

std::string ExpandInputLists(std::vector<std::string>& inputs, const std::vector<std::string>& lists,
                             std::vector<std::string>* pOrigins)
{
    bool standardInputTaken = false;
    std::vector<std::string> expanded;
    std::vector<std::string> origins;
    expanded.reserve(inputs.size());
    for (const std::string& input : inputs) {
        // A lone "@" is an ordinary path. Only names given here are expanded: an "@x" read from a
        // list stays a path.
        if (input.size() < 2 || input[0] != '@') {
            expanded.push_back(input);
            origins.emplace_back();
            continue;
        }
        const std::string error = ReadList(input.substr(1), standardInputTaken, expanded, origins);
        if (!error.empty()) return error;
    }
    for (const std::string& list : lists) {
        const std::string error = ReadList(list, standardInputTaken, expanded, origins);
        if (!error.empty()) return error;
    }
    if (pOrigins) *pOrigins = std::move(origins);
    // Searches the expanded paths, so a "-" that stands in a list counts as well.
    if (standardInputTaken && std::find(expanded.begin(), expanded.end(), kStandardInput) != expanded.end())
        return "standard input ('-') cannot give both the list of inputs and a document";
    // Replaced only now, so any error leaves the caller's inputs as they were.
    inputs = std::move(expanded);
    return std::string();
}

} // namespace NMdx40To30
