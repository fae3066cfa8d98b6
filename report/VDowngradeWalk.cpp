#include "report/VDowngradeWalk.h"

#include "textout/TextConv.h"

#include <cwchar>

namespace NRoMDX30Writer {
namespace NReport {

namespace {

const char kPathSeparator[] = " \xE2\x80\xBA ";  // " › "
constexpr std::size_t kQuotedLength = 40;

bool SameName(const wchar_t* pLeft, const wchar_t* pRight)
{
    return pLeft == pRight || std::wcscmp(pLeft, pRight) == 0;
}

bool IsListSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r'; }

// Part 3.2: the root and its sections. The root's own comment is not counted
// as lost: the driver writes it at the head of the file.
void WalkRoot(VDowngradeWalk& walk, const NMDX40::VMdx& root)
{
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

std::string Quoted(const wchar_t* pText)
{
    std::wstring shown;
    std::size_t nLength = 0;
    for (const wchar_t* p = pText; *p != L'\0'; ++p, ++nLength) {
        if (nLength == kQuotedLength) {
            shown += L'\x2026';  // "…"
            break;
        }
        // A finding is one line: line breaks and other controls become spaces.
        shown += (static_cast<unsigned int>(*p) < 0x20u) ? L' ' : *p;
    }
    return "\"" + Utf8(shown.c_str()) + "\"";
}

void VDowngradeWalk::Run(const NMDX40::VMdx& model)
{
    const std::size_t nFirstFinding = mFindings.size();
    mIdsComplete = false;
    WalkRoot(*this, model);
    // The table is filled only now, at its final size: cheaper than growing it.
    mIds.Reserve(mWrittenIds.size());
    bool isResolved = true;
    for (const wchar_t* pId : mWrittenIds) isResolved = mIds.Add(pId) && isResolved;
    for (std::size_t n = 0; isResolved && n < mReferredNames.size(); ++n)
        isResolved = mIds.Contains(mReferredNames[n]);
    mWrittenIds = {};
    mReferredNames = {};
    for (std::wstring_view& recent : mRecentNames) recent = {};
    if (isResolved) return;

    mFindings.resize(nFirstFinding);
    mIdsComplete = true;
    IWalkObserver* pObserver = mpObserver;
    mpObserver = nullptr;
    WalkRoot(*this, model);
    mpObserver = pObserver;
}

VDowngradeWalk::VElement::VElement(VDowngradeWalk& walk, const wchar_t* pName, const wchar_t* pId, bool isMember)
    : mWalk(walk)
{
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
    mFrames.push_back(VFrame{pName, pId, nIndex, mCounters.size()});
}

void VDowngradeWalk::Leave()
{
    mCounters.resize(mFrames.back().nCountersBegin);
    mFrames.pop_back();
}

std::string VDowngradeWalk::Path() const
{
    std::string path;
    for (const VFrame& frame : mFrames) {
        if (!path.empty()) path += kPathSeparator;
        path += Utf8(frame.pName);
        if (frame.pId && *frame.pId != L'\0')
            path += "[ID=" + Utf8(frame.pId) + "]";
        else if (frame.nIndex != 0)
            path += "[" + std::to_string(frame.nIndex) + "]";
    }
    return path;
}

void VDowngradeWalk::WrittenId(const wchar_t* pId)
{
    if (mpObserver) mpObserver->OnId(pId);
    if (!mIdsComplete) {
        mWrittenIds.push_back(pId);
        return;
    }
    const std::wstring_view id(pId);
    if (!mIds.IsDuplicate(id)) return;
    // An ID that is not unique names no element: the path shows the place.
    mFrames.back().pId = nullptr;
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
        if (p == pStart) break;
        const std::wstring_view name(pStart, static_cast<std::size_t>(p - pStart));
        // A recent name was collected, or found, already.
        if (IsRecentName(name)) continue;
        if (!mIdsComplete) {
            mReferredNames.push_back(name);
            RememberName(name);
        } else if (mIds.Contains(name)) {
            RememberName(name);
        } else {
            const std::wstring text(name);
            Report(FindingKind::DanglingReference,
                   Utf8(pAttribute) + " names " + Quoted(text.c_str()) + ", which is no ID of the document");
        }
    }
}

bool VDowngradeWalk::IsRecentName(std::wstring_view name)
{
    for (const std::wstring_view& recent : mRecentNames)
        if (recent == name) return true;
    return false;
}

void VDowngradeWalk::RememberName(std::wstring_view name)
{
    mRecentNames[mNextRecent] = name;
    mNextRecent = (mNextRecent + 1) % 4;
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
    const std::string where = " of its " + Utf8(TagOf(collection));
    if (hasComment)
        Report(FindingKind::CommentDropped, "comment " + Quoted(collection.GetComment()) + where + " is not written");
    if (!instructions.IsEmpty())
        Report(FindingKind::ProcessingInstructionsDropped, InstructionsNotWritten(instructions, where));
}

void VDowngradeWalk::EnumerationValue(const wchar_t* pName, unsigned int value, unsigned int bound,
                                      const char* pType, const char* pWhat)
{
    if (value < bound) return;
    Report(FindingKind::InvalidValueDropped,
           (pName ? Utf8(pName) + ": " : std::string()) + std::to_string(value) + " is no valid " + pType +
               " value; " + pWhat);
}

void VDowngradeWalk::Report(FindingKind kind, const std::string& message)
{
    mFindings.push_back(VFinding{kind, Path(), message});
}

void VDowngradeWalk::ReportDroppedChild(FindingKind kind, const wchar_t* pName, const wchar_t* pId,
                                        const std::string& message)
{
    // Shown on the path, but neither counted as a sibling nor known as an ID.
    mFrames.push_back(VFrame{pName, pId, 0, mCounters.size()});
    Report(kind, message);
    mFrames.pop_back();
}

} // namespace NReport
} // namespace NRoMDX30Writer
