#pragma once
// The command line of mdx40: a command (list, compare or view) and its files.
#include <string>
#include <vector>

namespace NMdx40Tool {

// Exit codes of mdx40 (compare's 0 and 1 as diff's).
enum VExitCode : int {
    kExitSuccess = 0,     // list: every file was read; compare: the models are equal
    kExitDifferent = 1,   // compare: the models differ
    kExitUsage = 2,       // the command line was wrong; nothing was read
    kExitUnreadable = 3,  // an input could not be read (its errors are on standard error), or the output not written
};

enum class VCommand { List, Compare, View };

struct VToolOptions {
    VCommand command = VCommand::List;
    std::vector<std::string> files;  // list: every FILE; compare: OLD and NEW; view: FILE
    bool ids = false;                // list --ids
    bool json = false;
    bool html = false;               // compare --html: the differences as a page
    std::string output;              // -o: the file to write instead of standard output
    bool comments = false;           // compare --comments
    bool quiet = false;              // compare -q: the exit code alone
    bool strict = false;             // a missing mandatory member is an error
    std::string color = "auto";      // --color: auto, always or never
};

struct VCommandLine {
    // Run `options`. Otherwise exit at once with `exitCode`, after printing
    // `standardOutput` (help, version) and `standardError` (a usage error).
    bool run = false;
    VToolOptions options;
    int exitCode = kExitSuccess;
    std::string standardOutput;
    std::string standardError;
};

VCommandLine ParseCommandLine(int argc, const char* const* argv);

} // namespace NMdx40Tool
