/*
 * Visits a model element by element and records what the written document would lose, along with
 * duplicate IDs and dangling references, as findings that carry a path. Constructing a VElement
 * pushes a frame and registers its ID, and destroying it pops the frame, so the nesting of C++
 * scopes mirrors the nesting of the document. The reporting methods read that frame stack and
 * append to the caller's vector. References met before their ID wait in a list until Run merges
 * them in, or are discarded when a duplicate ID forces a second pass. Frames and pending
 * references hold pointers and views into texts they do not own, so those texts must stay in place
 * until Run returns.
 */
#include "report/VDowngradeWalk.h"

#include "textout/TextConv.h"

#include <cwchar>

namespace NRoMDX30Writer {
namespace NReport {

namespace {

const char kPathSeparator[] = " \xE2\x80\xBA ";  // " › "
// Counted in wchar_t units of the source text; the quotes and the ellipsis come on top.
constexpr std::size_t kQuotedLength = 40;

// The pointer test spares the comparison when both names are the same literal or tag string. Two
// different pointers must both be non-null.
bool SameName(const wchar_t* pLeft, const wchar_t* pRight)
{
    return pLeft == pRight || std::wcscmp(pLeft, pRight) == 0;
}

bool IsListSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r'; }

// The root and its sections. The root's own comment is not counted
// as lost: the driver writes it at the head of the file.
void WalkRoot(VDowngradeWalk& walk, const NMDX40::VMdx& root)
{
    // Stays open until the function returns, so every section below lies under the root on its
    // path. The order of the sections fixes the order of the findings.
    VElement element(walk, root);
    if (root.HasAdministration()) WalkAdministration(walk, root.GetAdministration());
    if (root.HasProtocol()) WalkProtocol(walk, root.GetProtocol());
    if (root.HasEcuData()) WalkEcuData(walk, root.GetEcuData());
    if (root.HasProcedureCollection())
        WalkWrapped(walk, L"SPECIAL_PROCEDURES", root.ProcedureCollection(),
                    [&](const NMDX40::VProcedure& procedure) { WalkProcedure(walk, procedure); });
    if (root.HasDeviationCollection())
        WalkWrapped(walk, L"DEVIATIONS", root.DeviationCollection(),
                    [&](const NMDX40::VDeviation& deviation) { WalkDeviation(walk, deviation); });
    if (root.HasNoteCollection())
        WalkWrapped(walk, L"NOTES", root.NoteCollection(), [&](const NMDX40::VNote& note) { WalkNote(walk, note); });
    if (root.HasDependencyCollection())
        WalkWrapped(walk, L"DEPENDENCIES", root.DependencyCollection(),
                    [&](const NMDX40::VDependency& dependency) { WalkDependency(walk, dependency); });
}

} // namespace

std::string Utf8(const wchar_t* pText)
{
    return NOrvaneUtil::NTextConv::ToUtf8(pText, pText + std::wcslen(pText));
}

std::string Quoted(std::wstring_view text)
{
    std::wstring shown;
    shown.reserve(kQuotedLength + 1);
    for (const wchar_t c : text) {
        // Tested before appending, so a text of exactly 40 characters stays whole, while one of 41
        // shows its first 40 and the ellipsis.
        if (shown.size() == kQuotedLength) {
            shown += L'\x2026';  // "…"
            break;
        }
        // A finding is one line: line breaks and other controls become spaces.
        shown += (static_cast<unsigned int>(c) < 0x20u) ? L' ' : c;
    }
    return "\"" + Utf8(shown.c_str()) + "\"";
}

void VDowngradeWalk::Run(const NMDX40::VMdx& model)
{
    // The vector may already hold findings of the caller; a second pass must discard just those
    // added since this point.
    const std::size_t nFirstFinding = mFindings.size();
    mIdsComplete = false;
    WalkRoot(*this, model);
    if (!mHasDuplicateIds) {
        ReportPendingReferences();
        return;
    }
    // Results of the first pass are dropped, since the second pass meets every reference again. No
    // frame is open at this point, so no nNode still refers to mPathNodes.
    mPendingReferences = {};
    mPathNodes = {};
    mFoundNames.Clear();
    // Needed for correctness: References takes a name in mPendingNames as unknown without asking
    // mIds, and the second pass would report it as dangling even if its ID has turned up since.
    mPendingNames.Clear();

    mFindings.resize(nFirstFinding);
    mIdsComplete = true;
    // Muted for the second pass, so that it hears each ID and reference list once, and put back
    // afterwards.
    IWalkObserver* pObserver = mpObserver;
    mpObserver = nullptr;
    WalkRoot(*this, model);
    mpObserver = pObserver;
}

VDowngradeWalk::VElement::VElement(VDowngradeWalk& walk, const wchar_t* pName, const wchar_t* pId, bool isMember)
    : mWalk(walk)
{
    // Enter has to come first: WrittenId changes the top frame and builds paths that must end with
    // this element.
    mWalk.Enter(pName, pId, isMember);
    if (pId) mWalk.WrittenId(pId);
}

VDowngradeWalk::VElement::VElement(VDowngradeWalk& walk, const NMDX40::VMdxElement& element, const wchar_t* pId,
                                   bool isMember)
    : VElement(walk, TagOf(element), pId, isMember)
{
}

VDowngradeWalk::VElement::~VElement() { mWalk.Leave(); }

void VDowngradeWalk::Enter(const wchar_t* pName, const wchar_t* pId, bool isMember)
{
    // Places are counted per name within the parent: members A, B, A get 1, 1, 2. An element that
    // is no member, or has no parent, keeps 0.
    unsigned int nIndex = 0;
    if (isMember && !mFrames.empty()) {
        const std::size_t nBegin = mFrames.back().nCountersBegin;
        for (std::size_t n = nBegin; n < mCounters.size(); ++n) {
            if (SameName(mCounters[n].first, pName)) {
                nIndex = ++mCounters[n].second;
                break;
            }
        }
        if (nIndex == 0) {
            mCounters.emplace_back(pName, 1u);
            nIndex = 1;
        }
    }
    // The counters start is taken after this element's own counter was added, so that counter
    // belongs to the parent and survives when this element is left.
    mFrames.push_back(VFrame{pName, pId, nIndex, mCounters.size(), kNoNode});
}

void VDowngradeWalk::Leave()
{
    // Drops the counters of this element's children. The parent's counters are again the last
    // ones, which the search in Enter relies on.
    mCounters.resize(mFrames.back().nCountersBegin);
    mFrames.pop_back();
}

namespace {

// Names and IDs are mostly ASCII: those go straight in, the rest through the
// UTF-8 encoder. A model with many findings builds many paths.
void AppendUtf8(std::string& text, const wchar_t* pText)
{
    // Finds the leading ASCII run, which is copied unit by unit. From the first other character
    // on, the whole rest is encoded, including any ASCII in it.
    const wchar_t* p = pText;
    while (*p != L'\0' && static_cast<unsigned int>(*p) < 0x80u) ++p;
    const std::size_t nOld = text.size();
    text.resize(nOld + static_cast<std::size_t>(p - pText));
    for (std::size_t n = nOld; pText != p; ++pText, ++n) text[n] = static_cast<char>(*pText);
    if (*p != L'\0') text += Utf8(p);
}

void AppendPathStep(std::string& path, const wchar_t* pName, const wchar_t* pId, unsigned int nIndex)
{
    if (!path.empty()) path += kPathSeparator;
    AppendUtf8(path, pName);
    // An ID takes precedence over the place: a step reads NAME[ID=x], or NAME[2] for a second
    // member without an ID. An empty ID counts as none.
    if (pId && *pId != L'\0') {
        path += "[ID=";
        AppendUtf8(path, pId);
        path += ']';
    } else if (nIndex != 0) {
        path += '[';
        path += std::to_string(nIndex);
        path += ']';
    }
}

} // namespace

std::string VDowngradeWalk::Path() const
{
    std::string path;
    path.reserve(160);
    for (const VFrame& frame : mFrames) AppendPathStep(path, frame.pName, frame.pId, frame.nIndex);
    return path;
}

// Keeps the current path for later and returns its last node. The open
// elements already kept are shared, so a kept path costs about one node.
std::size_t VDowngradeWalk::KeepPath()
{
    // Kept frames form an unbroken run from the root, so the search from the top may stop at the
    // first one. With four open elements of which three are kept, one node is added.
    std::size_t nFirstNew = mFrames.size();
    while (nFirstNew > 0 && mFrames[nFirstNew - 1].nNode == kNoNode) --nFirstNew;
    for (std::size_t n = nFirstNew; n < mFrames.size(); ++n) {
        VFrame& frame = mFrames[n];
        // Going from the outside in guarantees that the parent's nNode is set before its child
        // reads it.
        mPathNodes.push_back(VPathNode{frame.pName, frame.pId, frame.nIndex, n == 0 ? kNoNode : mFrames[n - 1].nNode});
        frame.nNode = mPathNodes.size() - 1;
    }
    return mFrames.empty() ? kNoNode : mFrames.back().nNode;
}

std::string VDowngradeWalk::KeptPath(std::size_t nNode)
{
    // The nodes link upwards, so the steps are gathered from the element to the root and then
    // written in reverse.
    mKeptSteps.clear();
    for (; nNode != kNoNode; nNode = mPathNodes[nNode].nParent) mKeptSteps.push_back(nNode);
    std::string path;
    path.reserve(160);
    for (auto it = mKeptSteps.rbegin(); it != mKeptSteps.rend(); ++it) {
        const VPathNode& node = mPathNodes[*it];
        AppendPathStep(path, node.pName, node.pId, node.nIndex);
    }
    return path;
}

void VDowngradeWalk::WrittenId(const wchar_t* pId)
{
    if (mpObserver) mpObserver->OnId(pId);
    if (!mIdsComplete) {
        // The first pass just notes that a duplicate exists; Run then decides on the second pass,
        // which does the reporting.
        if (!mIds.Add(pId)) mHasDuplicateIds = true;
        return;
    }
    const std::wstring_view id(pId);
    if (!mIds.IsDuplicate(id)) return;
    // An ID that is not unique names no element: the path shows the place.
    mFrames.back().pId = nullptr;
    // The first occurrence in the second pass stores its path, and each later one gives a finding
    // that points back to it. An ID written three times gives two findings.
    const auto first = mFirstPlaces.find(id);
    if (first == mFirstPlaces.end()) {
        mFirstPlaces.emplace(id, Path());
        return;
    }
    Report(FindingKind::DuplicateId, "ID " + Quoted(pId) + " is written more than once; first at " + first->second);
}

void VDowngradeWalk::References(const wchar_t* pAttribute, const wchar_t* pList)
{
    if (mpObserver) mpObserver->OnReferences(pAttribute, pList);
    const wchar_t* p = pList;
    while (*p != L'\0') {
        while (IsListSpace(*p)) ++p;
        const wchar_t* pStart = p;
        while (*p != L'\0' && !IsListSpace(*p)) ++p;
        // Reached with an empty name when the list ends in white space or holds nothing else.
        if (p == pStart) break;
        const std::wstring_view name(pStart, static_cast<std::size_t>(p - pStart));
        if (mFoundNames.Has(name)) continue;
        // A name held back a moment ago is most likely still unknown; if its
        // element came in between, holding it back once more costs nothing.
        const bool isKnown = !mPendingNames.Has(name) && mIds.Contains(name);
        if (isKnown) {
            mFoundNames.Remember(name);
        } else if (mIdsComplete) {
            // In the second pass every ID is known, so an unknown name can be reported at once, in
            // its proper order.
            ReportDanglingReference(pAttribute, name, Path());
        } else {
            // Perhaps an element written later: decided when the walk is done.
            mPendingReferences.push_back(VPendingReference{name, pAttribute, mFindings.size(), KeepPath()});
            // Each further mention of the name is still held back separately, because each place
            // gets its own finding; remembering it just saves the table lookup.
            mPendingNames.Remember(name);
        }
    }
}

void VDowngradeWalk::ReportDanglingReference(const wchar_t* pAttribute, std::wstring_view name, std::string path)
{
    std::string message;
    message.reserve(96);
    AppendUtf8(message, pAttribute);
    message += " names ";
    message += Quoted(name);
    message += ", which is no ID of the document";
    mFindings.push_back(VFinding{FindingKind::DanglingReference, std::move(path), std::move(message)});
}

// The held-back references that name no ID after all, each put among the
// other findings where the walk met it.
void VDowngradeWalk::ReportPendingReferences()
{
    // A merge by position: with findings F0, F1, F2 and dangling references held back at 1 and 3,
    // the result is F0, first reference, F1, F2, second reference. It relies on pending references
    // being stored in the order met, so nFindingsBefore never decreases.
    std::vector<VFinding> walked;
    std::size_t nNextWalked = 0;
    bool isMerging = false;
    mFoundNames.Clear();
    for (const VPendingReference& pending : mPendingReferences) {
        if (mFoundNames.Has(pending.name)) continue;
        if (mIds.Contains(pending.name)) {
            mFoundNames.Remember(pending.name);
            continue;
        }
        // The findings are moved aside at the first name that is really unknown. If there is none,
        // they stay untouched and the closing loop has nothing to move.
        if (!isMerging) {
            walked.swap(mFindings);
            isMerging = true;
        }
        while (nNextWalked < pending.nFindingsBefore) mFindings.push_back(std::move(walked[nNextWalked++]));
        ReportDanglingReference(pending.pAttribute, pending.name, KeptPath(pending.nNode));
    }
    while (nNextWalked < walked.size()) mFindings.push_back(std::move(walked[nNextWalked++]));
    mPendingReferences = {};
    mPathNodes = {};
}

void VDowngradeWalk::CommentAndInstructionsLeftOut(const NMDX40::VMdxElement& element)
{
    if (element.HasComment())
        Report(FindingKind::CommentDropped, "comment " + Quoted(element.GetComment()) + " is not written");
    InstructionsLeftOut(element);
}

namespace {

// "processing instruction "a" is not written", or with several, their count
// and names; `where` names the collection they belong to, if any.
std::string InstructionsNotWritten(const NMDX40::VProcessingInstructionCollection& instructions,
                                   const std::string& where)
{
    std::string names;
    for (auto it = instructions.Begin(); it != instructions.End(); ++it) {
        if (!names.empty()) names += ", ";
        names += Quoted((*it).GetName());
    }
    if (instructions.Count() == 1) return "processing instruction " + names + where + " is not written";
    return std::to_string(instructions.Count()) + " processing instructions (" + names + ")" + where +
           " are not written";
}

} // namespace

void VDowngradeWalk::InstructionsLeftOut(const NMDX40::VMdxElement& element)
{
    const NMDX40::VProcessingInstructionCollection& instructions = element.ProcessingInstructionCollection();
    if (!instructions.IsEmpty())
        Report(FindingKind::ProcessingInstructionsDropped, InstructionsNotWritten(instructions, ""));
}

void VDowngradeWalk::CollectionCommentAndInstructionsLeftOut(const NMDX40::VMdxElement& collection)
{
    const NMDX40::VProcessingInstructionCollection& instructions = collection.ProcessingInstructionCollection();
    const bool hasComment = collection.HasComment();
    if (!hasComment && instructions.IsEmpty()) return;  // the common case, and it must stay cheap
    // Built after the early return, so collections without losses pay for no string.
    const std::string where = " of its " + Utf8(TagOf(collection));
    if (hasComment)
        Report(FindingKind::CommentDropped, "comment " + Quoted(collection.GetComment()) + where + " is not written");
    if (!instructions.IsEmpty())
        Report(FindingKind::ProcessingInstructionsDropped, InstructionsNotWritten(instructions, where));
}

void VDowngradeWalk::EnumerationValue(const wchar_t* pName, unsigned int value, unsigned int bound,
                                      const char* pType, const char* pWhat)
{
    // Valid values run from 0 to bound - 1: with a bound of 5, 4 passes and 5 is reported.
    if (value < bound) return;
    Report(FindingKind::InvalidValueDropped,
           (pName ? Utf8(pName) + ": " : std::string()) + std::to_string(value) + " is no valid " + pType +
               " value; " + pWhat);
}

void VDowngradeWalk::Report(FindingKind kind, const std::string& message)
{
    // The path is made from the frames open now, so a finding must be reported while its element
    // is still open.
    mFindings.push_back(VFinding{kind, Path(), message});
}

void VDowngradeWalk::ReportDroppedChild(FindingKind kind, const wchar_t* pName, const wchar_t* pId,
                                        const std::string& message)
{
    // Shown on the path, but neither counted as a sibling nor known as an ID.
    mFrames.push_back(VFrame{pName, pId, 0, mCounters.size(), kNoNode});
    Report(kind, message);
    mFrames.pop_back();
}

} // namespace NReport
} // namespace NRoMDX30Writer
