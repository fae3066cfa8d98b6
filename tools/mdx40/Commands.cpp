#include "Commands.h"

#include "CompareOutput.h"
#include "DiffPage.h"
#include "Summary.h"

#include "IModelSource.h"
#include "Json.h"
#include "ReportJson.h"
#include "VReporter.h"

#include "RoMDX40Model/MdxModel.h"

#include <memory>
#include <ostream>
#include <sstream>
#include <vector>

namespace NMdx40Tool {

namespace {

NTools::VReadRequest StrictRequest(bool strict)
{
    NTools::VReadRequest request;
    request.strict = strict;
    return request;
}

// The model of `path`, or null after its errors are reported (and kept in
// pErrors when given).
std::unique_ptr<NMDX40::VMdx> Read(const std::string& path, bool strict, NTools::IModelSource& source,
                                   NTools::VReporter& reporter, std::vector<NTools::VDiagnostic>* pErrors = nullptr,
                                   NMDX40::VMdxSourcePositions* pPositions = nullptr)
{
    NTools::VReadResult read = ReadReported(path, strict, source, reporter);
    if (pPositions) *pPositions = std::move(read.positions);
    if (pErrors) *pErrors = std::move(read.errors);
    return std::move(read.pModel);
}

// A file that could not be read, in --json: its name and its errors, as the
// converter's report has them.
std::string UnreadJson(const std::string& file, const std::vector<NTools::VDiagnostic>& errors)
{
    std::ostringstream list;
    NTools::VJsonArray array(list, "      ", "    ");
    for (const NTools::VDiagnostic& error : errors) array.Add(NTools::ErrorJson(error));
    array.End();
    return NTools::VJsonObject().Text("file", file).Json("errors", list.str()).Result();
}

} // namespace

NTools::VReadResult ReadReported(const std::string& path, bool strict, NTools::IModelSource& source,
                                 NTools::VReporter& reporter)
{
    NTools::VReadResult read = source.Read(path, StrictRequest(strict));
    if (read.outOfMemory) read.errors.push_back({NTools::InputName(path), 0, 0, "out of memory while reading the input"});
    for (const NTools::VDiagnostic& error : read.errors) reporter.Error(error);
    return read;
}

int RunList(const VToolOptions& options, NTools::IModelSource& source, NTools::VReporter& reporter,
            std::ostream& out)
{
    int exitCode = kExitSuccess;
    bool first = true;
    std::unique_ptr<NTools::VJsonArray> pFiles;
    if (options.json) {
        out << "{\n  \"files\": ";
        pFiles = std::make_unique<NTools::VJsonArray>(out, "    ", "  ");
    }
    for (const std::string& file : options.files) {
        // One model at a time: a long list of large files needs the memory of one.
        std::vector<NTools::VDiagnostic> errors;
        const std::unique_ptr<NMDX40::VMdx> pModel = Read(file, options.strict, source, reporter, &errors);
        if (!pModel) {
            exitCode = kExitUnreadable;
            if (pFiles) pFiles->Add(UnreadJson(NTools::InputName(file), errors));
            continue;
        }
        const VModelIndex model(*pModel);
        const VSummary summary = Summarize(model);
        if (pFiles) {
            WriteSummaryJson(pFiles->Next(), NTools::InputName(file), summary, model, options.ids, "    ");
        } else {
            if (!first) out << '\n';
            WriteSummaryText(out, NTools::InputName(file), summary, model, options.ids);
        }
        first = false;
        out.flush();
    }
    if (pFiles) {
        pFiles->End();
        out << "\n}\n";
    }
    out.flush();
    return exitCode;
}

int RunCompare(const VToolOptions& options, NTools::IModelSource& source, NTools::VReporter& reporter,
               std::ostream& out, VModels* pKeep)
{
    const std::string& oldName = options.files.at(0);
    const std::string& newName = options.files.at(1);
    // Both are read, so that the errors of both are known at once. One after
    // the other: the model library takes its objects from one pool for the
    // whole process, and two readers at once were slower.
    NMDX40::VMdxSourcePositions oldPositions, newPositions;
    std::unique_ptr<NMDX40::VMdx> pOld = Read(oldName, options.strict, source, reporter, nullptr, &oldPositions);
    std::unique_ptr<NMDX40::VMdx> pNew = Read(newName, options.strict, source, reporter, nullptr, &newPositions);
    if (!pOld || !pNew) return kExitUnreadable;

    const VModelIndex oldModel(*pOld);
    const VModelIndex newModel(*pNew);
    VCompareOptions compareOptions;
    compareOptions.comments = options.comments;
    VComparison comparison = Compare(oldModel, newModel, compareOptions);
    PlaceDifferences(comparison, oldModel, oldPositions, newModel, newPositions);
    const VComparedFiles files{NTools::InputName(oldName), NTools::InputName(newName), oldModel, newModel};
    if (options.quiet)
        ;  // -q: the exit code alone
    else if (options.html)
        WriteDiffPage(out, VDiffPageInput{files, comparison, oldPositions, newPositions});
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
