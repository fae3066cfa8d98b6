#pragma once
// The walk behind the downgrade report: it visits the model as the writers
// do, with their conditions, and keeps the path of the element that the
// document would hold at each step. The area walks (one file per model area)
// decide what is written; this class records what that leaves out.
//
// One walk is enough unless an ID is written twice. A reference to a name
// that no element has had yet is kept with its path; once the walk is done
// and every ID known, those that still name nothing are reported, in document
// order among the other findings. Only a duplicate ID, whose first place
// cannot be known on the way, takes a second walk with every ID known.
// Paths are kept as a stack of names and turned into text only for a finding;
// a kept path shares its start with the paths kept before it.
#include "RoMDX30Writer/DowngradeReport.h"
#include "RoMDX40Model/MdxModel.h"
#include "report/VIdTable.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace NRoMDX30Writer {
namespace NReport {

// Told, in the first walk, of every ID and reference list that the walk takes
// the document to carry: lets a check compare the walk with the writers.
class IWalkObserver {
public:
    virtual ~IWalkObserver() = default;
    virtual void OnId(const wchar_t* pId) = 0;
    virtual void OnReferences(const wchar_t* pAttribute, const wchar_t* pList) = 0;
};

// The last few names met: reference lists repeat the same few names, and a
// look at these is cheaper than one into a large table.
class VRecentNames {
public:
    bool Has(std::wstring_view name) const
    {
        for (const std::wstring_view& recent : mNames)
            if (recent == name) return true;
        return false;
    }
    void Remember(std::wstring_view name)
    {
        mNames[mNext] = name;
        mNext = (mNext + 1) % kCount;
    }
    void Clear() { *this = VRecentNames(); }

private:
    static constexpr unsigned int kCount = 8;
    std::wstring_view mNames[kCount];
    unsigned int mNext = 0;
};

class VDowngradeWalk {
public:
    explicit VDowngradeWalk(std::vector<VFinding>& findings) : mFindings(findings) {}
    VDowngradeWalk(const VDowngradeWalk&) = delete;
    VDowngradeWalk& operator=(const VDowngradeWalk&) = delete;

    // The whole model; the observer is told of what the first walk sees.
    void Run(const NMDX40::VMdx& model);
    void SetObserver(IWalkObserver* pObserver) { mpObserver = pObserver; }

    // One element of the written document for as long as it lives. pId is the
    // "ID" the writer gives it (null when it writes none); a member of a list
    // gets its place among its same-named siblings for the path.
    class VElement {
    public:
        VElement(VDowngradeWalk& walk, const wchar_t* pName, const wchar_t* pId = nullptr, bool isMember = false);
        VElement(VDowngradeWalk& walk, const NMDX40::VMdxElement& element, const wchar_t* pId = nullptr,
                 bool isMember = false);
        ~VElement();
        VElement(const VElement&) = delete;
        VElement& operator=(const VElement&) = delete;

    private:
        VDowngradeWalk& mWalk;
    };

    // The element stands in the document, but without its comment and
    // processing instructions (a simple form, or a writer that leaves them out).
    void CommentAndInstructionsLeftOut(const NMDX40::VMdxElement& element);
    // The same for the processing instructions alone (the comment is written
    // in another form).
    void InstructionsLeftOut(const NMDX40::VMdxElement& element);
    // A model collection of the current element whose comment and processing
    // instructions the document does not hold (no wrapper, or one without them).
    void CollectionCommentAndInstructionsLeftOut(const NMDX40::VMdxElement& collection);

    // A reference list that the writer puts into attribute pAttribute of the
    // current element: each name in it must be an ID of the document.
    void References(const wchar_t* pAttribute, const wchar_t* pList);

    // An enumeration value that the writer tests against its bound; pName is
    // the child or attribute it goes into (null: the current element's own
    // value), pWhat says what becomes of it when invalid.
    void EnumerationValue(const wchar_t* pName, unsigned int value, unsigned int bound, const char* pType,
                          const char* pWhat = "the element is left out");

    // A finding about the current element.
    void Report(FindingKind kind, const std::string& message);
    // A finding about a child that the writer leaves out entirely: the path
    // ends with that child (named pName, with its ID when it has one).
    void ReportDroppedChild(FindingKind kind, const wchar_t* pName, const wchar_t* pId, const std::string& message);

private:
    static constexpr std::size_t kNoNode = static_cast<std::size_t>(-1);
    struct VFrame {
        const wchar_t* pName;
        const wchar_t* pId;
        unsigned int nIndex;           // 0: no place shown
        std::size_t nCountersBegin;    // where this frame's children counters start
        std::size_t nNode = kNoNode;   // its copy in mPathNodes, once a path through it is kept
    };
    // A kept element of a path, with the element that holds it.
    struct VPathNode {
        const wchar_t* pName;
        const wchar_t* pId;
        unsigned int nIndex;
        std::size_t nParent;  // kNoNode at the root
    };
    // A reference the walk could not resolve when it met it.
    struct VPendingReference {
        std::wstring_view name;
        const wchar_t* pAttribute;
        std::size_t nFindingsBefore;  // where its finding goes among the others
        std::size_t nNode;            // its element, in mPathNodes
    };

    void Enter(const wchar_t* pName, const wchar_t* pId, bool isMember);
    void Leave();
    void WrittenId(const wchar_t* pId);
    void ReportDanglingReference(const wchar_t* pAttribute, std::wstring_view name, std::string path);
    void ReportPendingReferences();
    std::size_t KeepPath();
    std::string KeptPath(std::size_t nNode);
    std::string Path() const;

    std::vector<VFinding>& mFindings;
    IWalkObserver* mpObserver = nullptr;
    // False in the first walk, while IDs are still being collected.
    bool mIdsComplete = false;
    bool mHasDuplicateIds = false;
    std::vector<VPendingReference> mPendingReferences;
    std::vector<VPathNode> mPathNodes;
    std::vector<std::size_t> mKeptSteps;  // room for turning a kept path into text
    // Names recently found among the IDs, and recently held back.
    VRecentNames mFoundNames;
    VRecentNames mPendingNames;
    std::vector<VFrame> mFrames;
    // Children seen so far per open frame, by name: the places of list members.
    std::vector<std::pair<const wchar_t*, unsigned int>> mCounters;
    // Every ID the document carries, also those written twice.
    VIdTable mIds;
    // Where an ID written more than once was written first.
    std::unordered_map<std::wstring_view, std::string> mFirstPlaces;
};

using VElement = VDowngradeWalk::VElement;

// The "ID" a writer writes when the model says it has one.
inline const wchar_t* IdIf(bool hasId, const wchar_t* pId) { return hasId ? pId : nullptr; }

constexpr bool kMember = true;

// The members of a collection that stands in the document without a wrapper:
// its own comment and processing instructions are not written.
template <class Collection, class WalkMember>
void WalkUnwrapped(VDowngradeWalk& walk, const Collection& collection, WalkMember walkMember)
{
    walk.CollectionCommentAndInstructionsLeftOut(collection);
    for (auto it = collection.Begin(); it != collection.End(); ++it) walkMember(*it);
}

// The members of a collection inside a fixed wrapper element, which holds the
// collection's comment and processing instructions unless the writer leaves
// them out.
template <class Collection, class WalkMember>
void WalkWrapped(VDowngradeWalk& walk, const wchar_t* pWrapper, const Collection& collection, WalkMember walkMember,
                 bool keepsCollectionComment = true)
{
    VElement wrapper(walk, pWrapper);
    if (!keepsCollectionComment) walk.CollectionCommentAndInstructionsLeftOut(collection);
    for (auto it = collection.Begin(); it != collection.End(); ++it) walkMember(*it);
}

// The text of an element name or a model text for a message.
std::string Utf8(const wchar_t* pText);
// A model text quoted for a message: on one line, at most 40 characters.
std::string Quoted(std::wstring_view text);
// An element name of the model: its tag.
inline const wchar_t* TagOf(const NMDX40::VMdxElement& element)
{
    return NMDX40::VMdxTagEnumMapper::EnumToChar(element.GetMdxTag());
}

// The area walks, one per writer area.
void WalkAdministration(VDowngradeWalk& walk, const NMDX40::VAdministration& administration);
void WalkProcedure(VDowngradeWalk& walk, const NMDX40::VProcedure& procedure);
void WalkDeviation(VDowngradeWalk& walk, const NMDX40::VDeviation& deviation);
void WalkNote(VDowngradeWalk& walk, const NMDX40::VNote& note);
void WalkDependency(VDowngradeWalk& walk, const NMDX40::VDependency& dependency);
void WalkImplementationStatus(VDowngradeWalk& walk, const NMDX40::VImplementationStatus& status);
void WalkProtocol(VDowngradeWalk& walk, const NMDX40::VProtocol& protocol);
void WalkEcuData(VDowngradeWalk& walk, const NMDX40::VEcuData& ecuData);
void WalkSubField(VDowngradeWalk& walk, const NMDX40::VSubField& subField);
void WalkDiagnosticTroubleCodes(VDowngradeWalk& walk, const NMDX40::VDiagnosticTroubleCodes& codes);

} // namespace NReport
} // namespace NRoMDX30Writer
