#pragma once
// Which file each input is written to.
#include "ToolsCommon.h"
#include "VOptions.h"

#include <string>
#include <vector>

namespace NMdx40To30 {

// The name standing for standard output in -o and --report.
inline constexpr const char* kStandardOutput = "-";

struct VTarget {
    std::string input;   // a path, or kStandardInput
    std::string output;  // a path, or kStandardOutput
    std::string origin;  // where a listed input was listed ("list.txt:3"); empty for one on the command line
};

// The outputs of a run, or why there are none (a usage error).
struct VPlan {
    std::vector<VTarget> targets;
    std::string error;
};

// The output file name of an input: its file name with ".mdx40.xml" or, failing
// that, ".xml" replaced by ".mdx30.xml" (matched in any letter case); other
// names get ".mdx30.xml" appended. "dir/foo.mdx40.xml" gives "foo.mdx30.xml".
std::string OutputFileName(const std::string& inputPath);

// The directory part of a path ("" for a bare file name); "/" and "\" both separate.
std::string DirectoryPart(const std::string& path);

// One input with -o writes that file (never a directory: "-o out/" or an
// existing directory is refused); otherwise each input is written as
// OutputFileName into -d OUTDIR, or beside the input when -d is not given.
// Two inputs that would share an output, an output that would overwrite an
// input, and a report file that would overwrite either are refused before
// anything is read. A file is recognised by its normalised name and, where
// it exists, by its identity on disk (links, case-insensitive names); the
// cost grows with the number of inputs, not with its square.
VPlan PlanOutputs(const VOptions& options);

} // namespace NMdx40To30
