#include "Commands.h"

#include "Summary.h"
#include "ViewPage.h"

#include "IModelSource.h"

#include "RoMDX30Writer/DowngradeReport.h"
#include "RoMDX40Model/MdxModel.h"

#include <ostream>

namespace NMdx40Tool {

namespace {

// Findings the page lists; a model with millions more is checked in the
// memory of these (the rest are counted).
constexpr std::size_t kMaxFindings = 20000;

} // namespace

int RunView(const VToolOptions& options, NMdx40To30::IModelSource& source, NMdx40To30::VReporter& reporter,
            std::ostream& out, VModels* pKeep)
{
    NMdx40To30::VReadResult read = ReadReported(options.files.at(0), options.strict, source, reporter);
    if (!read.pModel) return kExitUnreadable;
    const VModelIndex model(*read.pModel);
    const VSummary summary = Summarize(model);
    const NRoMDX30Writer::VDowngradeCheck downgrade = NRoMDX30Writer::CheckDowngrade(*read.pModel, kMaxFindings);
    WriteViewPage(out, VViewInput{options.files.at(0), model, summary, read.positions, read.filledIn,
                                  read.nFilledInNotKept, downgrade});
    out.flush();
    if (pKeep) pKeep->push_back(std::move(read.pModel));
    return kExitSuccess;
}

} // namespace NMdx40Tool
