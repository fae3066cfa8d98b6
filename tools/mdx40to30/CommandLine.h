#pragma once
// The converter's command line.
#include "VOptions.h"

#include <string>

namespace NMdx40To30 {

struct VCommandLine {
    // Run: convert with `options`. Otherwise exit at once with `exitCode`,
    // after printing `standardOutput` (help, version) and `standardError` (a usage error).
    bool run = false;
    VOptions options;
    int exitCode = 0;
    std::string standardOutput;
    std::string standardError;
};

VCommandLine ParseCommandLine(int argc, const char* const* argv);

} // namespace NMdx40To30
