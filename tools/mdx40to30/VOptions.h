#pragma once
// What one run of the converter was asked to do.
#include <cstddef>
#include <string>
#include <vector>

namespace NMdx40To30 {

struct VOptions {
    std::vector<std::string> inputs;  // paths; "-" for standard input
    // Per input, where it was listed ("list.txt:3" for an @FILE or --files
    // list); empty for an input named on the command line (or none at all).
    std::vector<std::string> inputOrigins;
    std::string output;     // -o: one output file, "-" for standard output; empty when not given
    std::string outputDir;  // -d: the directory of every output; empty when not given
    int layout = 2;         // a NRoMDX30Writer::LayoutMode
    bool strict = false;    // missing mandatory members are errors
    bool check = false;     // read and report only, write nothing
    bool quiet = false;     // errors and warnings only
    bool log = false;       // the library's log reaches standard error
    int logLevel = 0;       // with log: the highest severity shown (0 warning .. 3 debug)
    std::string reportFile; // --report: every finding and error of all inputs as JSON, "-" for standard output; empty when not given
    bool werror = false;    // --werror: a finding makes the run fail with 1
    unsigned int jobs = 1;  // -j: inputs converted at the same time
    std::size_t maxErrors = 100; // --max-errors: errors kept per input
    std::size_t maxWarnings = 1000; // --max-warnings: findings kept per input
    bool noSync = false;    // --no-sync: outputs are not flushed to disk
    std::string color = "auto"; // --color: auto, always or never
    // --no-warn: the kinds of finding that are not shown, counted nor
    // reported (NRoMDX30Writer::FindingKind values; all of them for "all").
    std::vector<int> noWarn;
    bool setVersion = false; // --set-version: the documents' VERSION is `version`, not the model's
    std::string version;
};

} // namespace NMdx40To30
