#pragma once
// The two commands of mdx40 over their inputs; read errors go to the
// reporter in the converter's form, results to `out`.
#include "CommandLine.h"

#include <iosfwd>

namespace NMdx40To30 {
class IModelSource;
class VReporter;
} // namespace NMdx40To30

namespace NMdx40Tool {

// Returns the exit code (VExitCode).
int RunList(const VToolOptions& options, NMdx40To30::IModelSource& source, NMdx40To30::VReporter& reporter,
            std::ostream& out);
int RunCompare(const VToolOptions& options, NMdx40To30::IModelSource& source, NMdx40To30::VReporter& reporter,
               std::ostream& out);

} // namespace NMdx40Tool
