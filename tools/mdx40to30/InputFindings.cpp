/*
 * Turns the members that lenient reading filled in into findings with a place in the input.
 * FilledInFindings makes one finding per record, in the order of the read result, and asks PlaceOf
 * for its place. PlaceOf goes by the positions kept in the same read result, and falls back on the
 * line the element itself carries.
 */
#include "InputFindings.h"

#include "RoMDX40Model/MdxModel.h"
#include "RoMDX40Model/VMdxSchema.h"

namespace NMdx40To30 {

VDiagnostic PlaceOf(const VReadResult& read, const NMDX40::VMdxElement* pElement, const std::string& input)
{
    VDiagnostic where{input, 0, 0, std::string()};
    if (!pElement) return where;
    const NMDX40::VMdxSourcePosition* pPosition = read.positions.Find(pElement);
    const NMDX40::VMdxSchema& schema = NMDX40::VMdxSchema::Instance();
    // Goes down through first members, since a collection's first member may be a collection too.
    // An empty collection or an element of another shape ends the search, and the fallback below
    // then takes the line of the element reached, not of the one asked about.
    while (!pPosition) {
        const NMDX40::VMdxClassInfo& info = schema.Of(pElement->GetMdxTag());
        if (info.shape != NMDX40::VMdxClassShape::Collection || info.pCount(*pElement) == 0) break;
        pElement = info.pAt(*pElement, 0);
        pPosition = read.positions.Find(pElement);
    }
    if (pPosition) {
        where.line = pPosition->nLine;
        where.column = pPosition->nColumn;
    } else {
        where.line = pElement->GetSourceLine();
    }
    return where;
}

std::vector<VPlacedFinding> FilledInFindings(const VReadResult& read, const std::string& input)
{
    std::vector<VPlacedFinding> findings;
    for (const NMDX40::VMdxFilledMember& filled : read.filledIn) {
        VPlacedFinding placed;
        placed.finding.kind = NRoMDX30Writer::FindingKind::MandatoryMemberMissing;
        placed.finding.pElement = filled.pElement;
        // The object's own element as the input names it: the written document may name it otherwise.
        placed.finding.path =
            filled.pElement ? NMDX40::VMdxSchema::Instance().Of(filled.pElement->GetMdxTag()).xmlName : "";
        placed.finding.message = "the mandatory " + filled.member + " is missing; " +
                                 (filled.value.empty() ? std::string("it is written empty")
                                                       : "'" + filled.value + "' is written in its place");
        placed.where = PlaceOf(read, filled.pElement, input);
        if (filled.position.nLine > 0) {
            placed.where.line = filled.position.nLine;
            placed.where.column = filled.position.nColumn;
        }
        findings.push_back(std::move(placed));
    }
    return findings;
}

} // namespace NMdx40To30
