#include "Commands.h"

#include "Summary.h"
#include "InputFindings.h"
#include "ViewPage.h"

#include "IModelSource.h"

#include "RoMDX30Writer/DowngradeReport.h"
#include "RoMDX40Model/MdxModel.h"
#include "RoMDX40Model/VMdxSchema.h"

#include <ostream>
#include <string>
#include <vector>

namespace NMdx40Tool {

namespace {

// Findings the page lists; a model with millions more is checked in the
// memory of these (the rest are counted).
constexpr std::size_t kMaxFindings = 20000;

// What reading filled in or left out, as findings in the converter's words,
// ahead of what the document cannot carry.
void AddReadFindings(const NTools::VReadResult& read, const std::string& input, NRoMDX30Writer::VDowngradeCheck& downgrade)
{
    std::vector<NRoMDX30Writer::VFinding> findings;
    for (NTools::VPlacedFinding& placed : NTools::ReadFindings(read, input)) findings.push_back(std::move(placed.finding));
    downgrade.findings.insert(downgrade.findings.begin(), findings.begin(), findings.end());
}

} // namespace

int RunView(const VToolOptions& options, NTools::IModelSource& source, NTools::VReporter& reporter,
            std::ostream& out, VModels* pKeep)
{
    NTools::VReadResult read = ReadReported(options.files.at(0), options.strict, source, reporter);
    if (!read.pModel) return kExitUnreadable;
    const VModelIndex model(*read.pModel);
    const VSummary summary = Summarize(model);
    NRoMDX30Writer::VDowngradeCheck downgrade = NRoMDX30Writer::CheckDowngrade(*read.pModel, kMaxFindings);
    AddReadFindings(read, options.files.at(0), downgrade);
    WriteViewPage(out, VViewInput{options.files.at(0), model, summary, read.positions, read.filledIn,
                                  read.nFilledInNotKept, downgrade});
    out.flush();
    if (pKeep) pKeep->push_back(std::move(read.pModel));
    return kExitSuccess;
}

} // namespace NMdx40Tool
