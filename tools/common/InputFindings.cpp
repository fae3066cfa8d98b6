/*
 * Turns what a reader noted besides the model, filled-in members and dropped markup, into findings
 * with a message, a path and a place in the input. ReadFindings runs both conversions with one
 * shared VReadPaths, so the model is indexed at most once, and not at all when no path is asked
 * for. SortByPlace is a separate step that the caller applies to the finished list.
 */
#include "InputFindings.h"

#include "RoMDX40Model/MdxModel.h"
#include "RoMDX40Model/VMdxSchema.h"

#include <algorithm>
#include <utility>

namespace NTools {

namespace {

// A comment's text as a message quotes it: on one line, without control
// characters, cut after about 60 bytes (never inside a character).
std::string Excerpt(const std::string& text)
{
    std::string excerpt;
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            // A run of control characters, such as a line break and tabs, becomes one space, and
            // none is added at the start or after a space.
            if (!excerpt.empty() && excerpt.back() != ' ') excerpt += ' ';
        } else {
            excerpt += c;
        }
    }
    const std::size_t nFrom = excerpt.find_first_not_of(' ');
    // Text of nothing but spaces has no first other character and is erased whole.
    excerpt.erase(0, nFrom == std::string::npos ? excerpt.size() : nFrom);
    while (!excerpt.empty() && excerpt.back() == ' ') excerpt.pop_back();
    constexpr std::size_t kMax = 60;
    if (excerpt.size() <= kMax) return excerpt;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to the byte
    // that starts it. If a three-byte character begins at 58, byte 60 is its last, and the cut
    // falls at 58.
    std::size_t nCut = kMax;
    while (nCut > 0 && (static_cast<unsigned char>(excerpt[nCut]) & 0xC0) == 0x80) --nCut;
    return excerpt.substr(0, nCut) + "\xE2\x80\xA6";
}

} // namespace

VDiagnostic PlaceOf(const VReadResult& read, const NMDX40::VMdxElement* pElement, const std::string& input)
{
    VDiagnostic where{input, 0, 0, std::string()};
    if (!pElement) return where;
    const NMDX40::VMdxSourcePosition* pPosition = read.positions.Find(pElement);
    const NMDX40::VMdxSchema& schema = NMDX40::VMdxSchema::Instance();
    // Descends through first members, collection within collection, until one has a kept position.
    // It stops at an object that is no collection, or at an empty one, where asking for member 0
    // would be out of range. pElement moves along, so the fallback line below is that of the last
    // object reached, not of the one passed in.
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

std::string VReadPaths::Of(const NMDX40::VMdxElement* pElement)
{
    if (!pElement) return std::string();
    // The first call with an object builds the index and the map from object to index entry; later
    // calls only look up. The model is held by reference, so it must outlive this object and stay
    // unchanged between calls.
    if (!mpIndex) {
        mpIndex = std::make_unique<VModelIndex>(mModel);
        for (std::uint32_t n = 0; n < mpIndex->Count(); ++n) mPlaces.emplace(mpIndex->At(n).pElement, n);
    }
    const auto found = mPlaces.find(pElement);
    if (found != mPlaces.end()) return mpIndex->Path(found->second);
    // An object the index does not list is named by its class's XML name alone, without a path.
    return NMDX40::VMdxSchema::Instance().Of(pElement->GetMdxTag()).xmlName;
}

std::vector<VPlacedFinding> DroppedMarkupFindings(const VReadResult& read, const std::string& input, VReadPaths& paths)
{
    std::vector<VPlacedFinding> findings;
    for (const NMDX40::VMdxDroppedMarkup& dropped : read.droppedMarkup) {
        VPlacedFinding placed;
        placed.finding.kind = dropped.instruction ? NRoMDX30Writer::FindingKind::ProcessingInstructionsDropped
                                                  : NRoMDX30Writer::FindingKind::CommentDropped;
        placed.finding.pElement = dropped.pOwner;
        // Markup without an owner stood outside the root element, so the root's name serves as its
        // path and the message says where it was.
        placed.finding.path = dropped.pOwner ? paths.Of(dropped.pOwner) : std::string("MDX");
        placed.finding.message = std::string(dropped.instruction ? "processing instruction" : "comment") + " \"" +
                                 Excerpt(dropped.text) + "\"" + (dropped.pOwner ? "" : " outside the root element") +
                                 " is not written: the model has no place for it";
        // The reader kept the markup's own position, so PlaceOf, which would give the owner's, is
        // not needed.
        placed.where = VDiagnostic{input, dropped.position.nLine, dropped.position.nColumn, std::string()};
        findings.push_back(std::move(placed));
    }
    return findings;
}

std::vector<VPlacedFinding> FilledInFindings(const VReadResult& read, const std::string& input, VReadPaths& paths)
{
    std::vector<VPlacedFinding> findings;
    for (const NMDX40::VMdxFilledMember& filled : read.filledIn) {
        VPlacedFinding placed;
        placed.finding.kind = NRoMDX30Writer::FindingKind::MandatoryMemberMissing;
        placed.finding.pElement = filled.pElement;
        placed.finding.path = paths.Of(filled.pElement);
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

std::vector<VPlacedFinding> ReadFindings(const VReadResult& read, const std::string& input)
{
    // The model is dereferenced unchecked, so call this only with a result that holds one, not
    // with one that holds errors.
    VReadPaths paths(*read.pModel);
    std::vector<VPlacedFinding> findings = FilledInFindings(read, input, paths);
    for (VPlacedFinding& dropped : DroppedMarkupFindings(read, input, paths)) findings.push_back(std::move(dropped));
    return findings;
}

void SortByPlace(std::vector<VPlacedFinding>& findings)
{
    const auto order = [](const VDiagnostic& where) {
        return std::make_pair(where.line == 0 ? ~0u : where.line, where.column);
    };
    // The sort must be stable, or findings at the same place would lose the order they came in.
    std::stable_sort(findings.begin(), findings.end(), [&order](const VPlacedFinding& a, const VPlacedFinding& b) {
        return order(a.where) < order(b.where);
    });
}

} // namespace NTools
