#pragma once
// The two commands of mdx40 over their inputs; read errors go to the
// reporter in the converter's form, results to `out`.
#include "CommandLine.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace NMDX40 {
class VMdx;
}

namespace NTools {
class IModelSource;
class VReporter;
struct VReadResult;
} // namespace NTools

namespace NMdx40Tool {

using VModels = std::vector<std::unique_ptr<NMDX40::VMdx>>;

// The read of `path` (a model with its source positions and filled-in
// members), its errors reported; no model when there were any.
NTools::VReadResult ReadReported(const std::string& path, bool strict, NTools::IModelSource& source,
                                     NTools::VReporter& reporter);

// Return the exit code (VExitCode).
int RunList(const VToolOptions& options, NTools::IModelSource& source, NTools::VReporter& reporter,
            std::ostream& out);
// With pKeep the two models are handed over instead of freed: freeing two
// large models object by object takes a good part of the comparison's time,
// which a program about to exit need not spend.
int RunCompare(const VToolOptions& options, NTools::IModelSource& source, NTools::VReporter& reporter,
               std::ostream& out, VModels* pKeep = nullptr);
// `view`: the page of one file (ViewCommand.cpp).
int RunView(const VToolOptions& options, NTools::IModelSource& source, NTools::VReporter& reporter,
            std::ostream& out, VModels* pKeep = nullptr);

} // namespace NMdx40Tool
