#pragma once
// The downgrade report is a write of the model that keeps no text: the
// writers run as for a document, and this observer hears each of their
// decisions (writers/framework/IWriteObserver.h). It keeps the path of the
// element being written, turns every left-out part into a finding, and
// checks the IDs and references of the attributes written.
//
// One write is enough unless an ID is written twice. A reference to a name
// that no element has had yet is kept with its path; once the write is done
// and every ID known, those that still name nothing are reported, in document
// order among the other findings. Only a duplicate ID, whose first place
// cannot be known on the way, takes a second write with every ID known.
// Paths are kept as a stack of names and turned into text only for a finding;
// a kept path shares its start with the paths kept before it.
//
// At most a given number of findings are kept (the first ones in document
// order); those after them are counted and never built, so that a model with
// a million findings costs no text for them. A held-back reference costs 48
// bytes until the end of the write decides it, kept or not.
#include "RoMDX30Writer/DowngradeReport.h"
#include "RoMDX40Model/MdxModel.h"
#include "report/VIdTable.h"
#include "writers/framework/IWriteObserver.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace NRoMDX30Writer {
namespace NReport {

// Told, in the first write, of every ID and reference list of the document:
// lets a check compare the report with the written text.
class IDocumentNames {
public:
    virtual ~IDocumentNames() = default;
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

class VDowngradeObserver final : public IWriteObserver {
public:
    // Findings are appended to `findings`, at most nMaxKept of them per Run.
    explicit VDowngradeObserver(std::vector<VFinding>& findings, std::size_t nMaxKept = static_cast<std::size_t>(-1))
        : mFindings(findings), mnMaxKept(nMaxKept)
    {
    }
    VDowngradeObserver(const VDowngradeObserver&) = delete;
    VDowngradeObserver& operator=(const VDowngradeObserver&) = delete;

    // Writes the whole model with this observer; the listener is told of
    // what the first write carries.
    void Run(const NMDX40::VMdx& model);
    // The same for any write: write() calls writers, which tell this observer.
    void Run(const std::function<void()>& write);
    // The report of the document write() writes meanwhile, running the
    // writers over `model` once: one walk for both. Should IDs repeat, the
    // model is walked once more for the report alone.
    void RunWhileWriting(const NMDX40::VMdx& model, const std::function<void()>& write);
    void SetListener(IDocumentNames* pListener) { mpListener = pListener; }
    // The findings of the last Run past nMaxKept: counted, not kept.
    std::size_t NotKept() const { return mnNotKept; }

    void StartElement(const wchar_t* pName, const NMDX40::VMdxElement* pElement, ELeftOut leftOut) override;
    void EndElement() override;
    void Attribute(const wchar_t* pName, const wchar_t* pValue) override;
    void StartMembers(const NMDX40::VMdxElement& collection, bool headWritten) override;
    void EndMembers() override;
    void StartLeftOutElement(const NMDX40::VMdxElement& element, const char* pReason) override;
    void EndLeftOutElement() override;
    void InvalidValue(const wchar_t* pName, unsigned int value, const char* pTypeName, const char* pWhat) override;
    void Loss(FindingKind kind, const NMDX40::VMdxElement& element, const std::string& message) override;

private:
    // write() in the first walk (writing the document too when alsoWrite),
    // again() where repeated IDs need a second one for the report.
    void Run(const std::function<void()>& write, const std::function<void()>& again, bool alsoWrite);

    static constexpr std::size_t kNoNode = static_cast<std::size_t>(-1);
    struct VFrame {
        const wchar_t* pName;
        const wchar_t* pId;
        unsigned int nIndex;           // 0: no place shown
        std::size_t nCountersBegin;    // where this frame's children counters start
        std::size_t nNode;             // its copy in mPathNodes, once a path through it is kept
        const NMDX40::VMdxElement* pElement;
        unsigned int nMemberLists;     // member lists open in it: its children are members
        ELeftOut leftOut;              // what is still to be reported of pElement
        bool isLeftOut;                // not written: named on a path, nothing more
        const char* pReason;           // why, for a left-out element
    };
    // A kept element of a path, with the element that holds it.
    struct VPathNode {
        const wchar_t* pName;
        const wchar_t* pId;
        unsigned int nIndex;
        std::size_t nParent;  // kNoNode at the root
    };
    // A reference the write could not resolve when it met it.
    struct VPendingReference {
        std::wstring_view name;
        const wchar_t* pAttribute;
        std::size_t nFindingsBefore;  // where its finding goes among the kept others
        std::size_t nNode;            // its element, in mPathNodes
        const NMDX40::VMdxElement* pElement;
    };

    void Enter(const wchar_t* pName, const NMDX40::VMdxElement* pElement, bool isMember);
    void Leave();
    // Reports what the current element's form leaves out, once no more of
    // its "ID" can come (that attribute comes first, and with its duplicate
    // finding, if any, before the rest).
    void Settle()
    {
        if (!mFrames.empty() && mFrames.back().leftOut != ELeftOut::Nothing) ReportLeftOut();
    }
    void ReportLeftOut();
    // False, and the finding counted, once nMaxKept findings are kept: the
    // caller builds nothing then.
    bool Keeps()
    {
        if (mFindings.size() - mnFirstFinding < mnMaxKept) return true;
        ++mnNotKept;
        return false;
    }
    void CommentAndInstructionsLeftOut(const NMDX40::VMdxElement& element);
    void InstructionsLeftOut(const NMDX40::VMdxElement& element);
    void CollectionHeadLeftOut(const NMDX40::VMdxElement& collection);
    void WrittenId(const wchar_t* pId);
    void References(const wchar_t* pAttribute, const wchar_t* pList);
    // A finding at the current path, kept if Keeps().
    void Report(FindingKind kind, std::string message, const NMDX40::VMdxElement* pElement = nullptr);
    // The same once Keeps() said yes (a message is built only for a finding kept).
    void Add(FindingKind kind, std::string message, const NMDX40::VMdxElement* pElement = nullptr);
    void ReportDanglingReference(const wchar_t* pAttribute, std::wstring_view name, std::string path,
                                 const NMDX40::VMdxElement* pElement);
    void ReportPendingReferences();
    const NMDX40::VMdxElement* CurrentElement() const;
    std::size_t KeepPath();
    std::string KeptPath(std::size_t nNode);
    std::string Path() const;

    std::vector<VFinding>& mFindings;
    std::size_t mnMaxKept;
    std::size_t mnFirstFinding = 0; // what mFindings held before this Run
    std::size_t mnNotKept = 0;
    IDocumentNames* mpListener = nullptr;
    // False in the first write, while IDs are still being collected.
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

} // namespace NReport
} // namespace NRoMDX30Writer
