#include "Commands.h"

#include "Summary.h"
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

// What lenient reading filled in, as findings about the object that lacks
// it, in the converter's words (mdx40to30 reports them so).
void AddFilledIn(const std::vector<NMDX40::VMdxFilledMember>& filledIn, NRoMDX30Writer::VDowngradeCheck& downgrade)
{
    std::vector<NRoMDX30Writer::VFinding> findings;
    for (const NMDX40::VMdxFilledMember& filled : filledIn) {
        NRoMDX30Writer::VFinding finding{NRoMDX30Writer::FindingKind::MandatoryMemberMissing, "", "", filled.pElement};
        if (filled.pElement) finding.path = NMDX40::VMdxSchema::Instance().Of(filled.pElement->GetMdxTag()).xmlName;
        finding.message = "the mandatory " + filled.member + " is missing; " +
                          (filled.value.empty() ? std::string("it is written empty")
                                                : "'" + filled.value + "' is written in its place");
        findings.push_back(std::move(finding));
    }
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
    AddFilledIn(read.filledIn, downgrade);
    WriteViewPage(out, VViewInput{options.files.at(0), model, summary, read.positions, read.filledIn,
                                  read.nFilledInNotKept, downgrade});
    out.flush();
    if (pKeep) pKeep->push_back(std::move(read.pModel));
    return kExitSuccess;
}

} // namespace NMdx40Tool
