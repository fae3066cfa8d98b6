#include "Commands.h"

#include "CompareOutput.h"
#include "Summary.h"

#include "IModelSource.h"
#include "VReporter.h"

#include "RoMDX40Model/MdxModel.h"

#include <exception>
#include <ostream>
#include <thread>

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
    NMdx40To30::VReadResult read = source.Read(path, StrictRequest(strict));
    for (const NMdx40To30::VDiagnostic& error : read.errors) reporter.Error(error);
    return std::move(read.pModel);
}

// One input of a comparison, read and indexed.
struct VSide {
    NMdx40To30::VReadResult read;
    std::unique_ptr<VModelIndex> pIndex;
    std::exception_ptr pFailure;

    void Load(const std::string& path, bool strict, NMdx40To30::IModelSource& source)
    {
        try {
            read = source.Read(path, StrictRequest(strict));
            if (read.pModel) pIndex = std::make_unique<VModelIndex>(*read.pModel);
        } catch (...) {
            pFailure = std::current_exception();
        }
    }
};

} // namespace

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
    // The two files are read and indexed at once, each on a thread of its
    // own: they have nothing in common until they are matched. Both are read
    // to the end, so that the errors of both are known.
    VSide oldSide, newSide;
    std::thread other([&] { oldSide.Load(oldName, options.strict, source); });
    newSide.Load(newName, options.strict, source);
    other.join();
    for (VSide* pSide : {&oldSide, &newSide})
        if (pSide->pFailure) std::rethrow_exception(pSide->pFailure);
    for (VSide* pSide : {&oldSide, &newSide})
        for (const NMdx40To30::VDiagnostic& error : pSide->read.errors) reporter.Error(error);
    if (!oldSide.pIndex || !newSide.pIndex) return kExitUnreadable;

    const VModelIndex& oldModel = *oldSide.pIndex;
    const VModelIndex& newModel = *newSide.pIndex;
    VCompareOptions compareOptions;
    compareOptions.comments = options.comments;
    const VComparison comparison = Compare(oldModel, newModel, compareOptions);
    const VComparedFiles files{oldName, newName, oldModel, newModel};
    if (options.json)
        WriteComparisonJson(out, files, comparison);
    else
        WriteComparisonText(out, files, comparison);
    out.flush();
    if (pKeep) {
        pKeep->push_back(std::move(oldSide.read.pModel));
        pKeep->push_back(std::move(newSide.read.pModel));
    }
    return comparison.Equal() ? kExitSuccess : kExitDifferent;
}

} // namespace NMdx40Tool
