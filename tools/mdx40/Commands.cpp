#include "Commands.h"

#include "CompareOutput.h"
#include "DiffPage.h"
#include "Summary.h"

#include "IModelSource.h"
#include "OutputPlan.h"
#include "VReporter.h"

#include "RoMDX40Model/MdxModel.h"

#include <ostream>

namespace NMdx40Tool {

namespace {

NMdx40To30::VReadRequest StrictRequest(bool strict)
{
    NMdx40To30::VReadRequest request;
    request.strict = strict;
    return request;
}

// The model of `path`, or null after its errors are reported.
std::unique_ptr<NMDX40::VMdx> Read(const std::string& path, bool strict, NMdx40To30::IModelSource& source,
                                   NMdx40To30::VReporter& reporter)
{
    return ReadReported(path, strict, source, reporter).pModel;
}

} // namespace

NMdx40To30::VReadResult ReadReported(const std::string& path, bool strict, NMdx40To30::IModelSource& source,
                                     NMdx40To30::VReporter& reporter)
{
    NMdx40To30::VReadResult read = source.Read(path, StrictRequest(strict));
    for (const NMdx40To30::VDiagnostic& error : read.errors) reporter.Error(error);
    if (read.outOfMemory) reporter.Error({NMdx40To30::InputName(path), 0, 0, "out of memory while reading the input"});
    return read;
}

int RunList(const VToolOptions& options, NMdx40To30::IModelSource& source, NMdx40To30::VReporter& reporter,
            std::ostream& out)
{
    int exitCode = kExitSuccess;
    bool first = true;
    if (options.json) out << "{\n  \"files\": [";
    for (const std::string& file : options.files) {
        // One model at a time: a long list of large files needs the memory of one.
        const std::unique_ptr<NMDX40::VMdx> pModel = Read(file, options.strict, source, reporter);
        if (!pModel) {
            exitCode = kExitUnreadable;
            continue;
        }
        const VModelIndex model(*pModel);
        const VSummary summary = Summarize(model);
        if (options.json) {
            out << (first ? "\n" : ",\n");
            WriteSummaryJson(out, file, summary, model, options.ids, "    ");
        } else {
            if (!first) out << '\n';
            WriteSummaryText(out, file, summary, model, options.ids);
        }
        first = false;
        out.flush();
    }
    if (options.json) out << (first ? "]\n}\n" : "\n  ]\n}\n");
    out.flush();
    return exitCode;
}

int RunCompare(const VToolOptions& options, NMdx40To30::IModelSource& source, NMdx40To30::VReporter& reporter,
               std::ostream& out, VModels* pKeep)
{
    const std::string& oldName = options.files.at(0);
    const std::string& newName = options.files.at(1);
    // Both are read, so that the errors of both are known at once. One after
    // the other: the model library takes its objects from one pool for the
    // whole process, and two readers at once were slower.
    NMdx40To30::VReadResult oldRead = ReadReported(oldName, options.strict, source, reporter);
    NMdx40To30::VReadResult newRead = ReadReported(newName, options.strict, source, reporter);
    std::unique_ptr<NMDX40::VMdx>& pOld = oldRead.pModel;
    std::unique_ptr<NMDX40::VMdx>& pNew = newRead.pModel;
    if (!pOld || !pNew) return kExitUnreadable;

    const VModelIndex oldModel(*pOld);
    const VModelIndex newModel(*pNew);
    VCompareOptions compareOptions;
    compareOptions.comments = options.comments;
    const VComparison comparison = Compare(oldModel, newModel, compareOptions);
    const VComparedFiles files{oldName, newName, oldModel, newModel};
    if (options.html)
        WriteDiffPage(out, VDiffPageInput{files, comparison, oldRead.positions, newRead.positions});
    else if (options.json)
        WriteComparisonJson(out, files, comparison);
    else
        WriteComparisonText(out, files, comparison);
    out.flush();
    if (pKeep) {
        pKeep->push_back(std::move(pOld));
        pKeep->push_back(std::move(pNew));
    }
    return comparison.Equal() ? kExitSuccess : kExitDifferent;
}

} // namespace NMdx40Tool
