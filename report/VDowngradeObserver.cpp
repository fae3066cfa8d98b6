/*
 * Collects findings about what a write of the model leaves out or cannot resolve, from the calls
 * made while a VObservedWrite is in scope. Start and end calls push and pop frames, and that stack
 * supplies the path shown in a finding, so the calls must nest properly. IDs are gathered as they
 * are written; a reference whose target has not come yet is held back and decided after the walk.
 * If an ID was written twice, the findings of the first walk are thrown away and a second walk
 * reports with the full set of IDs.
 */
#include "report/VDowngradeObserver.h"

#include "writers/framework/VMdxElementDataWriter.h"
#include "writers/root/VMdxWriter.h"

#include <cwchar>

namespace NRoMDX30Writer {
namespace NReport {

namespace {

const char kPathSeparator[] = " \xE2\x80\xBA ";  // " › "

// Comparing the pointers first saves the string comparison when both names are the same constant.
// It also covers two null names; a single null must not get here.
bool SameName(const wchar_t* pLeft, const wchar_t* pRight)
{
    return pLeft == pRight || std::wcscmp(pLeft, pRight) == 0;
}

bool IsListSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r'; }

// An attribute whose name ends in "_REF" or "_REFS" names IDs of the document.
bool IsReferenceAttribute(const wchar_t* pName)
{
    // The length tests keep the pointer from moving before the start of a short name. "UNIT_REF"
    // has length 8, so its last four characters are compared.
    const std::size_t n = std::wcslen(pName);
    if (n >= 4 && std::wcscmp(pName + n - 4, L"_REF") == 0) return true;
    return n >= 5 && std::wcscmp(pName + n - 5, L"_REFS") == 0;
}

} // namespace

void VDowngradeObserver::Run(const NMDX40::VMdx& model)
{
    Run([&model] { VMdxWriter().Write(model); });
}

// The same function serves both walks, so it may be called twice and has to make the same calls
// each time.
void VDowngradeObserver::Run(const std::function<void()>& write) { Run(write, write, false); }

// The caller's own write runs exactly once. A second walk, if needed, goes through a plain
// VMdxWriter, so `write` must write this same model or the report would describe something else.
void VDowngradeObserver::RunWhileWriting(const NMDX40::VMdx& model, const std::function<void()>& write)
{
    Run(write, [&model] { VMdxWriter().Write(model); }, true);
}

void VDowngradeObserver::Run(const std::function<void()>& write, const std::function<void()>& again, bool alsoWrite)
{
    // The vector may already hold findings from before. They are neither counted against the limit
    // nor removed, and this index marks where those of this run begin.
    mnFirstFinding = mFindings.size();
    mnNotKept = 0;
    mIdsComplete = false;
    {
        const VObservedWrite observed(*this, alsoWrite);
        write();
    }
    // Which IDs are duplicates is known only at the end of the walk, and by then paths may already
    // show such an ID as if it named one element. Without duplicates the paths are right and only
    // the held-back references are left to decide.
    if (!mHasDuplicateIds) {
        ReportPendingReferences();
        return;
    }
    mPendingReferences = {};
    mPathNodes = {};
    mFoundNames.Clear();
    // Has to be empty before the second walk. References takes a name found here as unknown, and
    // with mIdsComplete set it would report it as dangling even if its element exists.
    mPendingNames.Clear();

    mFindings.resize(mnFirstFinding);
    mnNotKept = 0;
    mIdsComplete = true;
    IDocumentNames* pListener = mpListener;
    // The listener heard the IDs and references in the first walk and must not get them twice.
    mpListener = nullptr;
    {
        // For the report alone: a document written in the first walk is complete.
        const VObservedWrite observed(*this);
        again();
    }
    mpListener = pListener;
}

void VDowngradeObserver::StartElement(const wchar_t* pName, const NMDX40::VMdxElement* pElement, ELeftOut leftOut)
{
    // Settled before the new frame is pushed, so that what is pending for the parent is reported
    // with the parent's path and ahead of the child's findings.
    Settle();
    const bool isMember = !mFrames.empty() && mFrames.back().nMemberLists > 0;
    Enter(pName, pElement, isMember);
    // ReportLeftOut dereferences the frame's element, so nothing is marked as left out when there
    // is none.
    if (pElement && leftOut != ELeftOut::Nothing) mFrames.back().leftOut = leftOut;
}

void VDowngradeObserver::EndElement()
{
    // An element with no further attributes or children has had no other chance to report what it
    // left out, and after Leave its path is gone.
    Settle();
    Leave();
}

void VDowngradeObserver::Attribute(const wchar_t* pName, const wchar_t* pValue)
{
    VFrame& frame = mFrames.back();
    const bool isId = pName[0] == L'I' && pName[1] == L'D' && pName[2] == L'\0';
    if (frame.isLeftOut) {
        // The ID of a left-out element only serves the path. It does not go to WrittenId, so
        // references to it count as dangling.
        if (isId) frame.pId = pValue;
        return;
    }
    if (isId) {
        // The ID is stored without calling Settle first, so findings reported from here on can
        // show it in their path.
        frame.pId = pValue;
        WrittenId(pValue);
        return;
    }
    Settle();
    if (IsReferenceAttribute(pName)) References(pName, pValue);
}

void VDowngradeObserver::StartMembers(const NMDX40::VMdxElement& collection, bool headWritten)
{
    Settle();
    // Comes before the count goes up and before any member starts, so the losses of the collection
    // itself precede those of its members.
    if (!headWritten) CollectionHeadLeftOut(collection);
    // A count on the frame, not a flag: while it is above zero, direct children are numbered as
    // members. Each call needs its EndMembers.
    ++mFrames.back().nMemberLists;
}

void VDowngradeObserver::EndMembers() { --mFrames.back().nMemberLists; }

void VDowngradeObserver::StartLeftOutElement(const NMDX40::VMdxElement& element, const char* pReason)
{
    Settle();
    // Shown on the path, but neither counted as a sibling nor known as an ID.
    mFrames.push_back(
        VFrame{TagOf(element), nullptr, 0, mCounters.size(), kNoNode, &element, 0, ELeftOut::Nothing, true, pReason});
}

void VDowngradeObserver::EndLeftOutElement()
{
    // Reported at the end, not the start, because the ID that belongs in the path arrives through
    // Attribute in between. With a reason the whole element is the loss; without one, only its
    // comment and processing instructions are.
    const VFrame& frame = mFrames.back();
    if (frame.pReason) {
        if (Keeps()) Add(FindingKind::EmptyElementDropped, std::string("not written: ") + frame.pReason);
    } else {
        CommentAndInstructionsLeftOut(*frame.pElement);
    }
    Leave();
}

void VDowngradeObserver::InvalidValue(const wchar_t* pName, unsigned int value, const char* pTypeName,
                                      const char* pWhat)
{
    Settle();
    if (!Keeps()) return;
    // A null pName drops the prefix: with a name the message starts like "NAME: 7 is no valid",
    // without it like "7 is no valid".
    Add(FindingKind::InvalidValueDropped, (pName ? Utf8Text(pName) + ": " : std::string()) + std::to_string(value) +
                                              " is no valid " + pTypeName + " value; " + pWhat);
}

void VDowngradeObserver::Loss(FindingKind kind, const NMDX40::VMdxElement& element, const std::string& message)
{
    Settle();
    Report(kind, message, &element);
}

void VDowngradeObserver::ReportLeftOut()
{
    VFrame& frame = mFrames.back();
    const ELeftOut leftOut = frame.leftOut;
    // Cleared before reporting, so the same loss is not reported again for this frame.
    frame.leftOut = ELeftOut::Nothing;
    if (leftOut == ELeftOut::CommentAndInstructions)
        CommentAndInstructionsLeftOut(*frame.pElement);
    else
        InstructionsLeftOut(*frame.pElement);
}

// Frames may have no model element, so the search goes outwards from the innermost one. The result
// is null if no open frame has an element.
const NMDX40::VMdxElement* VDowngradeObserver::CurrentElement() const
{
    for (auto it = mFrames.rbegin(); it != mFrames.rend(); ++it)
        if (it->pElement) return it->pElement;
    return nullptr;
}

// Numbers members by name among their siblings: A, B, A become A[1], B[1], A[2]. Index 0 means the
// element is no member and gets no number.
void VDowngradeObserver::Enter(const wchar_t* pName, const NMDX40::VMdxElement* pElement, bool isMember)
{
    unsigned int nIndex = 0;
    if (isMember && !mFrames.empty()) {
        // One vector holds the counters of all open frames, each frame owning the stretch that
        // starts at its nCountersBegin. The parent is on top here, so its stretch runs to the end
        // of the vector and a new name can simply be appended.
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
    mFrames.push_back(
        VFrame{pName, nullptr, nIndex, mCounters.size(), kNoNode, pElement, 0, ELeftOut::Nothing, false, nullptr});
}

void VDowngradeObserver::Leave()
{
    // Drops the counters of this frame's children and leaves the parent's in place, so numbering
    // among the siblings goes on.
    mCounters.resize(mFrames.back().nCountersBegin);
    mFrames.pop_back();
}

namespace {

// Names and IDs are mostly ASCII: those go straight in, the rest through the
// UTF-8 encoder. A model with many findings builds many paths.
void AppendUtf8(std::string& text, const wchar_t* pText)
{
    // An ASCII character is the same single byte in UTF-8, so the leading run can be copied as it
    // is. Everything from the first other character on is encoded in one piece, which keeps
    // surrogate pairs together.
    const wchar_t* p = pText;
    while (*p != L'\0' && static_cast<unsigned int>(*p) < 0x80u) ++p;
    const std::size_t nOld = text.size();
    text.resize(nOld + static_cast<std::size_t>(p - pText));
    for (std::size_t n = nOld; pText != p; ++pText, ++n) text[n] = static_cast<char>(*pText);
    if (*p != L'\0') text += Utf8Text(p);
}

void AppendPathStep(std::string& path, const wchar_t* pName, const wchar_t* pId, unsigned int nIndex)
{
    if (!path.empty()) path += kPathSeparator;
    AppendUtf8(path, pName);
    // An ID says more than a position, so it wins over the index. Steps look like A[ID=x], B[2] or
    // plain C.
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

std::string VDowngradeObserver::Path() const
{
    std::string path;
    path.reserve(160);
    for (const VFrame& frame : mFrames) AppendPathStep(path, frame.pName, frame.pId, frame.nIndex);
    return path;
}

// Keeps the current path for later and returns its last node. The open
// elements already kept are shared, so a kept path costs about one node.
std::size_t VDowngradeObserver::KeepPath()
{
    // A frame gets a node only together with the frames around it, so those without one are all at
    // the top of the stack. With five open frames of which three are kept, nFirstNew is 3 and two
    // nodes are added.
    std::size_t nFirstNew = mFrames.size();
    while (nFirstNew > 0 && mFrames[nFirstNew - 1].nNode == kNoNode) --nFirstNew;
    for (std::size_t n = nFirstNew; n < mFrames.size(); ++n) {
        VFrame& frame = mFrames[n];
        // The node stores pointers, not text, so names and IDs must stay valid until the held-back
        // references are reported. An ID that reaches the frame later does not show in this node.
        mPathNodes.push_back(VPathNode{frame.pName, frame.pId, frame.nIndex, n == 0 ? kNoNode : mFrames[n - 1].nNode});
        frame.nNode = mPathNodes.size() - 1;
    }
    return mFrames.empty() ? kNoNode : mFrames.back().nNode;
}

std::string VDowngradeObserver::KeptPath(std::size_t nNode)
{
    // Nodes link only to their parents, so the steps are gathered from the innermost outwards and
    // then read in reverse. The member serves as a buffer that is reused between calls.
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

// The first walk only collects IDs and notes that a duplicate exists. The second knows them all:
// it remembers the place where a duplicate first occurs and reports each later one.
void VDowngradeObserver::WrittenId(const wchar_t* pId)
{
    if (mpListener) mpListener->OnId(pId);
    if (!mIdsComplete) {
        if (!mIds.Add(pId)) mHasDuplicateIds = true;
        return;
    }
    const std::wstring_view id(pId);
    if (!mIds.IsDuplicate(id)) return;
    // An ID that is not unique names no element: the path shows the place.
    mFrames.back().pId = nullptr;
    const auto first = mFirstPlaces.find(id);
    if (first == mFirstPlaces.end()) {
        // Once no more findings are kept, the place is never shown.
        mFirstPlaces.emplace(id, mFindings.size() - mnFirstFinding < mnMaxKept ? Path() : std::string());
        return;
    }
    if (!Keeps()) return;
    Add(FindingKind::DuplicateId, "ID " + QuotedText(pId) + " is written more than once; first at " + first->second);
}

// The value may list several names separated by white space, and each is checked on its own. " a
// b " gives a and b; the blank at the end leaves an empty name, which ends the loop.
void VDowngradeObserver::References(const wchar_t* pAttribute, const wchar_t* pList)
{
    if (mpListener) mpListener->OnReferences(pAttribute, pList);
    const wchar_t* p = pList;
    while (*p != L'\0') {
        while (IsListSpace(*p)) ++p;
        const wchar_t* pStart = p;
        while (*p != L'\0' && !IsListSpace(*p)) ++p;
        if (p == pStart) break;
        const std::wstring_view name(pStart, static_cast<std::size_t>(p - pStart));
        if (mFoundNames.Has(name)) continue;
        // A name held back a moment ago is most likely still unknown; if its
        // element came in between, holding it back once more costs nothing.
        const bool isKnown = !mPendingNames.Has(name) && mIds.Contains(name);
        if (isKnown) {
            mFoundNames.Remember(name);
        } else if (mIdsComplete) {
            if (Keeps()) ReportDanglingReference(pAttribute, name, Path(), CurrentElement());
        } else {
            // Perhaps an element written later: decided when the write is done.
            mPendingReferences.push_back(
                VPendingReference{name, pAttribute, mFindings.size(), KeepPath(), CurrentElement()});
            mPendingNames.Remember(name);
        }
    }
}

void VDowngradeObserver::ReportDanglingReference(const wchar_t* pAttribute, std::wstring_view name, std::string path,
                                                 const NMDX40::VMdxElement* pElement)
{
    std::string message;
    message.reserve(96);
    AppendUtf8(message, pAttribute);
    message += " names ";
    message += QuotedText(name);
    message += ", which is no ID of the document";
    mFindings.push_back(VFinding{FindingKind::DanglingReference, std::move(path), std::move(message), pElement});
}

// The held-back references that name no ID after all, each put among the
// other findings where the write met it. The first nMaxKept of them all are
// kept: a finding of the write that dangling references before it push past
// that is counted instead.
void VDowngradeObserver::ReportPendingReferences()
{
    std::vector<VFinding> written;
    std::size_t nNextWritten = 0;
    bool isMerging = false;
    // Moves findings of the write back up to the given position. Those from before this run return
    // without asking Keeps(), since they do not count against the limit.
    const auto takeWritten = [&](std::size_t nUpTo) {
        for (; nNextWritten < nUpTo; ++nNextWritten)
            if (nNextWritten < mnFirstFinding || Keeps()) mFindings.push_back(std::move(written[nNextWritten]));
    };
    mFoundNames.Clear();
    for (const VPendingReference& pending : mPendingReferences) {
        if (mFoundNames.Has(pending.name)) continue;
        if (mIds.Contains(pending.name)) {
            mFoundNames.Remember(pending.name);
            continue;
        }
        if (!isMerging) {
            // Done only at the first reference that really dangles. If there is none, mFindings
            // stays untouched and the final takeWritten has nothing to move.
            written.swap(mFindings);
            isMerging = true;
        }
        // Pending references are in the order of the write, so these positions never go back. With
        // a limit of 2, findings w0 and w1 and a dangling reference met after w0, the result is
        // w0, the reference, and w1 is only counted.
        takeWritten(pending.nFindingsBefore);
        if (Keeps())
            ReportDanglingReference(pending.pAttribute, pending.name, KeptPath(pending.nNode), pending.pElement);
    }
    takeWritten(written.size());
    mPendingReferences = {};
    mPathNodes = {};
}

void VDowngradeObserver::CommentAndInstructionsLeftOut(const NMDX40::VMdxElement& element)
{
    // Keeps() is asked last and once per finding, because a refusal counts as a finding not kept.
    // Asking it without a comment present would spoil that count.
    if (element.HasComment() && Keeps())
        Add(FindingKind::CommentDropped, "comment " + QuotedText(element.GetComment()) + " is not written", &element);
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
        names += QuotedText((*it).GetName());
    }
    // Callers pass only collections that are not empty, so any count other than 1 means several.
    if (instructions.Count() == 1) return "processing instruction " + names + where + " is not written";
    return std::to_string(instructions.Count()) + " processing instructions (" + names + ")" + where +
           " are not written";
}

} // namespace

void VDowngradeObserver::InstructionsLeftOut(const NMDX40::VMdxElement& element)
{
    const NMDX40::VProcessingInstructionCollection& instructions = element.ProcessingInstructionCollection();
    if (!instructions.IsEmpty() && Keeps())
        Add(FindingKind::ProcessingInstructionsDropped, InstructionsNotWritten(instructions, ""), &element);
}

void VDowngradeObserver::CollectionHeadLeftOut(const NMDX40::VMdxElement& collection)
{
    const NMDX40::VProcessingInstructionCollection& instructions = collection.ProcessingInstructionCollection();
    const bool hasComment = collection.HasComment();
    if (!hasComment && instructions.IsEmpty()) return;  // the common case, and it must stay cheap
    // The collection has no frame of its own, so the path ends at the element that owns it. The
    // message therefore has to name the collection.
    const std::string where = " of its " + Utf8Text(TagOf(collection));
    if (hasComment && Keeps())
        Add(FindingKind::CommentDropped, "comment " + QuotedText(collection.GetComment()) + where + " is not written",
            &collection);
    if (!instructions.IsEmpty() && Keeps())
        Add(FindingKind::ProcessingInstructionsDropped, InstructionsNotWritten(instructions, where), &collection);
}

void VDowngradeObserver::Report(FindingKind kind, std::string message, const NMDX40::VMdxElement* pElement)
{
    if (Keeps()) Add(kind, std::move(message), pElement);
}

// Does not check the limit, so callers ask Keeps() first, which also saves building path and
// message for nothing. Without an element, the finding points to the innermost open one.
void VDowngradeObserver::Add(FindingKind kind, std::string message, const NMDX40::VMdxElement* pElement)
{
    mFindings.push_back(VFinding{kind, Path(), std::move(message), pElement ? pElement : CurrentElement()});
}

} // namespace NReport
} // namespace NRoMDX30Writer
