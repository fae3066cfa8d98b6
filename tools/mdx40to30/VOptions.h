#pragma once
// What one run of the converter was asked to do.
#include <string>
#include <vector>

namespace NMdx40To30 {

struct VOptions {
    std::vector<std::string> inputs;
    std::string output;     // -o: one output file, "-" for standard output; empty when not given
    std::string outputDir;  // -d: the directory of every output; empty when not given
    int layout = 2;         // a NRoMDX30Writer::LayoutMode
    bool strict = false;    // missing mandatory members are errors
    bool check = false;     // read and report only, write nothing
    bool quiet = false;     // errors only
    bool log = false;       // the library's log reaches standard error
    int logLevel = 0;       // with log: the highest severity shown (0 warning .. 3 debug)
};

} // namespace NMdx40To30
