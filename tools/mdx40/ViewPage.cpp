/*
 * Writes a model as one HTML page: header, navigation, what MDX 3.0 will not carry, then sections
 * of nested object blocks. VViewPage::Write builds its indexes and the plan of sections before it
 * writes anything, and in a fixed order, since references are resolved through the ID index and
 * the plan asks which objects have findings. Objects are known throughout by their number in the
 * model index. That number also makes their anchor ("o" and the number), so a link can point to an
 * object that is written later.
 */
#include "ViewPage.h"

#include "HtmlPage.h"
#include "HtmlText.h"
#include "MemberValues.h"
#include "ShownName.h"
#include "TextUtf8.h"

#include "RoMDX40Model/VMdxSchema.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <ostream>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace NMdx40Tool {

namespace {

using NMDX40::VMdxClassInfo;
using NMDX40::VMdxElement;
using NMDX40::VMdxMemberInfo;
using NMDX40::VMdxMemberKind;
using NMDX40::VMdxSchema;

// The areas of a description, in the order an engineer reads them, and the
// collections at the root that belong to one of them. Everything else gets
// a section of its own after these.
struct VArea {
    const char* pElement;
    const char* pLabel;
    // Also the key by which SectionFor finds the section while planning.
    const char* pId; // the section's anchor
};
// The order here is the order of the sections on the page. PlanParts and PlanSections look up
// "dtcs" and "administration" by these literal anchors, so a changed anchor must be changed there
// too.
const VArea kAreas[] = {
    {"PROTOCOL", "Protocol", "protocol"},
    {"ECU_DATA", "ECU data", "ecu-data"},
    {"DIAGNOSTIC_TROUBLE_CODES", "DTCs", "dtcs"},
    {"ADMINISTRATION", "Administration", "administration"},
};
// Compared in PlanParts with a wrapper's or an object's element name, to pull the trouble codes
// out of whatever area holds them.
const char kDtcs[] = "DIAGNOSTIC_TROUBLE_CODES";
// Members of the root with these names become groups of the administration section instead of
// sections of their own.
const char* const kAdministrationParts[] = {"NOTES", "SPECIAL_PROCEDURES", "DEVIATIONS", "DEPENDENCIES"};

// A run of objects shown under one heading.
struct VGroup {
    std::string label;
    std::string element; // the element name shown beside it
    std::string anchor;
    // Numbers of the objects in the model index, in document order.
    std::vector<std::uint32_t> items;
    bool membersOnly = false; // one object shown without what it holds (its parts are groups of their own)
};

struct VSection {
    std::string label;
    std::string anchor;
    std::uint32_t nOwner = kNoObject; // the object whose own members head the section; kNoObject when none
    std::vector<VGroup> groups;
};

std::string Utf8(const wchar_t* pText) { return NTools::Utf8FromWide(pText); }

// The name shown for a member's row. A member without an element name of its own goes by the name
// of its entries, or as "text" when it is the element's own text.
std::string MemberName(const VMdxMemberInfo& member)
{
    if (*member.pXmlName) return member.pXmlName;
    if (member.kind == VMdxMemberKind::Strings) return member.pEntryName;
    if (member.kind == VMdxMemberKind::Collection) return member.pPart->pEntryName;
    return "text";
}

// Whether a member's content is shown as object blocks and not as a row of the value table. An
// optional collection with an element name of its own is not counted here, so that HasValues looks
// at it too; WriteValues then drops it by its kind.
bool HoldsObjects(const VMdxMemberInfo& member)
{
    return member.kind == VMdxMemberKind::Child || member.kind == VMdxMemberKind::Choice ||
           (member.kind == VMdxMemberKind::Collection && member.pPart->shape == NMDX40::VMdxClassShape::Collection &&
            !(member.optional && *member.pXmlName));
}

// The text of member `pName` of an object; empty when it has none.
std::string TextMember(const VMdxElement& element, const char* pName)
{
    // A missing member, one of another kind and an absent one all give the same empty string as an
    // empty text, so callers need just one test.
    const int nMember = FindMember(element.GetMdxTag(), pName);
    if (nMember < 0) return "";
    const VMdxMemberInfo& member =
        VMdxSchema::Instance().Of(element.GetMdxTag()).members[static_cast<std::size_t>(nMember)];
    if (member.kind != VMdxMemberKind::Text || !member.IsPresent(element)) return "";
    return Utf8(member.pGetText(element));
}

// NUMBER in hexadecimal ("0xDD01"); empty when the object has none.
std::string NumberText(const VMdxElement& element)
{
    const int nMember = FindMember(element.GetMdxTag(), "NUMBER");
    if (nMember < 0) return "";
    const VMdxMemberInfo& member =
        VMdxSchema::Instance().Of(element.GetMdxTag()).members[static_cast<std::size_t>(nMember)];
    if (member.kind != VMdxMemberKind::UInt || !member.IsPresent(element)) return "";
    const unsigned int value = member.pGetUInt(element);
    char text[24];
    // Two, four or six digits by size: 0x22, 0xDD01, 0x012345. Larger values simply take more
    // digits, for which the buffer has room.
    std::snprintf(text, sizeof text, value < 0x100 ? "0x%02X" : value < 0x10000 ? "0x%04X" : "0x%06X", value);
    return text;
}

// What names an object to a person: its NAME, SHORTNAME or own text.
std::string DisplayName(const VMdxElement& element)
{
    // The first text that is not empty wins, so an object with an empty NAME is still shown by its
    // SHORTNAME. The last entry, "", asks for the element's own text.
    for (const char* pName : {"NAME", "SHORTNAME", ""}) {
        std::string text = TextMember(element, pName);
        if (!text.empty()) return text;
    }
    return "";
}

// Good for one page: the indexes, the plan and the anchor counts are only added to, so Write must
// run once on a fresh object.
class VViewPage {
public:
    // Input and model are kept by reference and must live until Write has returned.
    VViewPage(std::ostream& out, const VViewInput& input) : mOut(out), mIn(input), mModel(input.model) {}

    void Write()
    {
        // IndexIds has to come before IndexReferences, which resolves through it, and IndexNotes
        // before PlanSections, which looks at mFindingsOf. The navigation needs the finished plan
        // for its links and counts.
        IndexIds();
        IndexNotes();
        IndexReferences();
        PlanSections();
        const std::string shown = NTools::ShownName(mIn.file);
        // The title falls back to the file name when the model has no ECU name; the bytes after it
        // are an em dash in UTF-8.
        mOut.Begin((mIn.summary.ecuName.empty() ? shown : mIn.summary.ecuName) + " \xE2\x80\x94 mdx40 view");
        WriteHeader(shown);
        WriteNavigation();
        mOut << "<main id=\"main\">\n";
        WriteDowngrade();
        for (const VSection& section : mSections) WriteSection(section);
        mOut << "<p class=\"empty-note\" hidden>Nothing matches the search.</p>\n</main>\n";
        mOut << "<footer><p>Made by mdx40 view from ";
        mOut.Text(shown);
        mOut << ". The page is one file: it loads nothing from elsewhere.</p></footer>\n";
        mOut.End();
    }

private:
    // ---- indexes --------------------------------------------------------

    void IndexIds()
    {
        mById.reserve(mModel.Count());
        for (std::uint32_t n = 0; n < mModel.Count(); ++n)
            if (mModel.At(n).pId) mById.emplace(mModel.At(n).Id(), n); // the first of a duplicate wins
    }

    // The object with this ID, or kNoObject. IndexReferences drops unknown IDs, while
    // WriteReferences marks them on the page.
    std::uint32_t Target(std::wstring_view id) const
    {
        const auto found = mById.find(id);
        return found == mById.end() ? kNoObject : found->second;
    }

    // Findings and filled-in members by the object they are about.
    void IndexNotes()
    {
        // Findings and filled-in members name their object by pointer, but the page needs its
        // number. Only the pointers asked for go into this map, so the walk over the model fills
        // in a few numbers instead of indexing each object.
        std::unordered_map<const VMdxElement*, std::uint32_t> wanted;
        for (const NRoMDX30Writer::VFinding& finding : mIn.downgrade.findings)
            if (finding.pElement) wanted.emplace(finding.pElement, kNoObject);
        for (const NMDX40::VMdxFilledMember& filled : mIn.filledIn) wanted.emplace(filled.pElement, kNoObject);
        if (wanted.empty()) return;
        for (std::uint32_t n = 0; n < mModel.Count(); ++n) {
            const auto found = wanted.find(mModel.At(n).pElement);
            if (found != wanted.end()) found->second = n;
        }
        // What is kept is the position in the findings list, not a copy. An element that the walk
        // did not meet still has kNoObject and gets no entry; its finding then appears in the list
        // of findings only, without a link.
        for (std::size_t f = 0; f < mIn.downgrade.findings.size(); ++f) {
            const auto found = wanted.find(mIn.downgrade.findings[f].pElement);
            if (found != wanted.end() && found->second != kNoObject) mFindingsOf[found->second].push_back(f);
        }
        for (std::size_t f = 0; f < mIn.filledIn.size(); ++f) {
            const auto found = wanted.find(mIn.filledIn[f].pElement);
            if (found != wanted.end() && found->second != kNoObject) mFilledOf[found->second].push_back(f);
        }
    }

    // For each class, the indexes of its text members that hold references. The table is built
    // once, on the first call, so that the walk over all objects does not compare member names
    // again for each of them.
    static const std::vector<std::size_t>& ReferenceMembers(NMDX40::VMdxTagEnum tag)
    {
        static const std::vector<std::vector<std::size_t>> all = [] {
            const VMdxSchema& schema = VMdxSchema::Instance();
            std::vector<std::vector<std::size_t>> members(schema.Classes().size());
            for (std::size_t c = 0; c < members.size(); ++c) {
                const VMdxClassInfo& info = schema.Classes()[c];
                for (std::size_t m = 0; m < info.members.size(); ++m)
                    if (info.members[m].kind == VMdxMemberKind::Text && IsReferenceMember(info.members[m].pXmlName))
                        members[c].push_back(m);
            }
            return members;
        }();
        // The tag is used as the index into a table built in the order of Classes(), so the two
        // must agree.
        return all[static_cast<std::size_t>(tag)];
    }

    // Calls `visit` for each word of a text split at white space: " A1  B2 " gives "A1" and "B2",
    // and an empty text gives nothing. The views point into pText and are good only as long as
    // that text is.
    template <class TVisit>
    static void ForEachReference(const wchar_t* pText, TVisit&& visit)
    {
        const std::wstring_view text(pText);
        std::size_t n = 0;
        while (n < text.size()) {
            while (n < text.size() && std::iswspace(text[n])) ++n;
            std::size_t nEnd = n;
            while (nEnd < text.size() && !std::iswspace(text[nEnd])) ++nEnd;
            // After trailing white space both ends meet at the end of the text, and no empty word
            // may be reported.
            if (nEnd > n) visit(text.substr(n, nEnd - n));
            n = nEnd;
        }
    }

    // Who refers to whom, for "referred to by".
    void IndexReferences()
    {
        for (std::uint32_t n = 0; n < mModel.Count(); ++n) {
            const VObject& object = mModel.At(n);
            const auto& members = VMdxSchema::Instance().Of(object.tag).members;
            for (const std::size_t m : ReferenceMembers(object.tag)) {
                if (!members[m].IsPresent(*object.pElement)) continue;
                ForEachReference(members[m].pGetText(*object.pElement), [&](std::wstring_view id) {
                    const std::uint32_t nTarget = Target(id);
                    // Comparing with the last pair merely saves room when an ID is repeated at
                    // once; other repeats are removed after the sort. If object 7 names A, B, A,
                    // and these are objects 3 and 5, the pairs (3,7), (5,7), (3,7) are added and
                    // (3,7), (5,7) remain.
                    if (nTarget != kNoObject && (mReferrers.empty() || mReferrers.back() != std::make_pair(nTarget, n)))
                        mReferrers.emplace_back(nTarget, n);
                });
            }
        }
        // The order by target is what lets WriteNotes find an object's referrers by binary search,
        // and within one target the sources come in document order.
        std::sort(mReferrers.begin(), mReferrers.end());
        mReferrers.erase(std::unique(mReferrers.begin(), mReferrers.end()), mReferrers.end());
    }

    // ---- the plan of sections -----------------------------------------

    std::vector<std::uint32_t> Children(std::uint32_t n) const
    {
        std::vector<std::uint32_t> children;
        // nEnd is the number just past an object's last descendant, so going from k to its nEnd
        // steps over everything below k. With n = 2 ending at 9, and children 3 (ending at 6) and
        // 6 (ending at 9), this yields 3 and 6 and then stops.
        for (std::uint32_t k = n + 1; k < mModel.At(n).nEnd; k = mModel.At(k).nEnd) children.push_back(k);
        return children;
    }

    // The children of n, in runs by the member that holds them.
    std::vector<std::vector<std::uint32_t>> Runs(std::uint32_t n) const
    {
        std::vector<std::vector<std::uint32_t>> runs;
        for (const std::uint32_t k : Children(n)) {
            // A new run starts whenever the slot changes from that of the run before. No run is
            // ever empty, so callers may use front() without a check.
            if (runs.empty() || mModel.At(runs.back().front()).nSlot != mModel.At(k).nSlot) runs.emplace_back();
            runs.back().push_back(k);
        }
        return runs;
    }

    // Whether the object would lose something visible if it were opened into its parts: a present
    // member that is not shown as objects and has a text to show.
    bool HasValues(std::uint32_t n) const
    {
        const VMdxElement& element = *mModel.At(n).pElement;
        const auto& members = VMdxSchema::Instance().Of(element.GetMdxTag()).members;
        for (std::size_t m = 0; m < members.size(); ++m)
            if (!HoldsObjects(members[m]) && members[m].IsPresent(element) && !ValueText(element, m).empty())
                return true;
        return false;
    }

    // Whether one of n's parts is a wrapped list (SERVICES_SUPPORTED).
    bool HoldsLists(std::uint32_t n) const
    {
        // One object of a run is enough to ask with, as all in a run share the slot.
        for (const std::vector<std::uint32_t>& run : Runs(n))
            if (VModelIndex::ContainerName(*mModel.At(n).pElement, mModel.At(run.front()).nSlot)) return true;
        return false;
    }

    // Makes an anchor from an element name: SECURITY_LEVEL becomes "g-security-level", and a
    // second request for the same name "g-security-level-2". Each call counts as a use, so the
    // result must be kept and not asked for again.
    std::string Anchor(const std::string& element)
    {
        std::string anchor = "g-";
        for (const char c : element)
            anchor += c == '_' ? '-' : static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        // Two groups of one name (rare) keep distinct anchors.
        const std::size_t nSeen = mAnchors[anchor]++;
        if (nSeen) anchor += '-' + std::to_string(nSeen + 1);
        return anchor;
    }

    void AddGroup(VSection& section, std::string element, std::vector<std::uint32_t> items, bool membersOnly = false)
    {
        VGroup group;
        // Label and anchor are made first, because `element` is moved from two lines below.
        group.label = FriendlyName(element);
        group.anchor = Anchor(element);
        group.element = std::move(element);
        group.items = std::move(items);
        group.membersOnly = membersOnly;
        section.groups.push_back(std::move(group));
    }

    // Finds a section by its anchor, such as "dtcs", not by an element name. The pointer is good
    // only until mSections grows or shrinks.
    VSection* SectionFor(const char* pElement)
    {
        for (VSection& section : mSections)
            if (section.anchor == pElement) return &section;
        return nullptr;
    }

    // The parts of `nOwner` as groups of `section`: a collection under its
    // wrapper's name, an object without an ID that holds collections
    // (APPLICATION_LAYER) opened into its parts, anything else under its
    // element's name. DTCs are pulled out into their own section.
    void PlanParts(VSection& section, std::uint32_t nOwner)
    {
        for (std::vector<std::uint32_t>& run : Runs(nOwner)) {
            const VObject& first = mModel.At(run.front());
            const char* pContainer = VModelIndex::ContainerName(*mModel.At(nOwner).pElement, first.nSlot);
            // The wrapper's name decides, or the element's own name where there is no wrapper.
            const bool dtcs = std::strcmp(pContainer ? pContainer : mModel.Kind(run.front()).c_str(), kDtcs) == 0;
            // The lookup is used without a test for null, which holds because PlanSections creates
            // all area sections before any planning and removes the empty ones only afterwards.
            VSection& into = dtcs && &section != SectionFor("dtcs") ? *SectionFor("dtcs") : section;
            if (pContainer) {
                AddGroup(into, pContainer, std::move(run));
                continue;
            }
            // Only a single object without an ID is opened: one with an ID needs a block of its
            // own, to show that ID and to be the target of links.
            if (run.size() == 1 && !first.pId && HoldsLists(run.front())) {
                // Shown on its own where it has values or findings: those have no other place.
                if (HasValues(run.front()) || mFindingsOf.count(run.front()))
                    AddGroup(into, mModel.Kind(run.front()), run, true);
                // Goes down into the object just opened, so wrappers at any depth below such
                // objects still become groups of the section. The run was copied and not moved
                // above, as its front is needed here.
                PlanParts(into, run.front());
                continue;
            }
            // Taken before the run is moved away in the next statement.
            std::string kind = mModel.Kind(run.front());
            AddGroup(section, std::move(kind), std::move(run));
        }
    }

    void PlanSections()
    {
        // All areas get a section up front, even if the file has nothing for them, so that
        // SectionFor finds them and their order does not depend on the file.
        for (const VArea& area : kAreas) mSections.push_back(VSection{area.pLabel, area.pId, kNoObject, {}});
        if (mModel.Count() == 0) return;
        // Kept apart until planning is over: adding to mSections now could move its elements while
        // pSection and the reference held by PlanParts point to them. It also puts these sections
        // after the areas.
        std::vector<VSection> others;
        for (std::vector<std::uint32_t>& run : Runs(0)) {
            const VObject& first = mModel.At(run.front());
            const char* pContainer = VModelIndex::ContainerName(*mModel.At(0).pElement, first.nSlot);
            const std::string element = pContainer ? pContainer : mModel.Kind(run.front());
            VSection* pSection = nullptr;
            for (const VArea& area : kAreas)
                if (element == area.pElement) pSection = SectionFor(area.pId);
            for (const char* pPart : kAdministrationParts)
                if (element == pPart) pSection = SectionFor("administration");
            // Three cases: a single unwrapped object of an area becomes the section's owner,
            // anything else that belongs to an area becomes one group in it, and the rest gets a
            // section of its own.
            if (pSection && !pContainer && run.size() == 1) {
                // An area's own object: its members head the section, its parts are its groups.
                pSection->nOwner = run.front();
                PlanParts(*pSection, run.front());
            } else if (pSection) {
                AddGroup(*pSection, element, std::move(run));
            } else {
                // The section's anchor is the group form without its "g-". This call already
                // counts as a use of the name, so the group added next gets the form ending in
                // "-2".
                others.push_back(VSection{FriendlyName(element), Anchor(element).substr(2), kNoObject, {}});
                AddGroup(others.back(), element, std::move(run));
            }
        }
        // Empty areas can go only now, since any run of the root may still have added DTCs to
        // their section.
        mSections.erase(std::remove_if(mSections.begin(), mSections.end(),
                                       [](const VSection& section) {
                                           return section.groups.empty() && section.nOwner == kNoObject;
                                       }),
                        mSections.end());
        for (VSection& section : others) mSections.push_back(std::move(section));
    }

    // ---- the header -----------------------------------------------------

    void WriteHeader(const std::string& shown)
    {
        const VSummary& summary = mIn.summary;
        // The header stands for the root: findings about it link here.
        mOut << "<header class=\"top\" id=\"o0\">\n<p class=\"file\">";
        mOut.Text(shown);
        mOut << "</p>\n<h1>";
        mOut.Text(summary.ecuName.empty() ? "(no ECU name)" : summary.ecuName);
        if (!summary.shortName.empty()) mOut << " <span class=\"short\">" << Html(summary.shortName) << "</span>";
        mOut << "</h1>\n<dl class=\"facts\">\n<div><dt>MDX version</dt><dd>";
        mOut.Text(summary.version.empty() ? "(none)" : summary.version);
        mOut << "</dd></div>\n";
        // Every specification document, linked to its object.
        std::string documents;
        // Looks through the whole model, because the summary knows just the first document.
        for (std::uint32_t n = 0; n < mModel.Count(); ++n) {
            if (mModel.Kind(n) != "DOCUMENT") continue;
            const VMdxElement& element = *mModel.At(n).pElement;
            if (!documents.empty()) documents += "<br>";
            documents += "<a href=\"#o" + std::to_string(n) + "\">" + Html(TextMember(element, "NAME")) + "</a>";
            const std::string version = TextMember(element, "VERSION");
            if (!version.empty()) documents += ", version " + Html(version);
        }
        mOut << "<div class=\"wide\"><dt>Documents</dt><dd>" << (documents.empty() ? std::string("(none)") : documents)
             << "</dd></div>\n</dl>\n<ul class=\"counts\" aria-label=\"What the file holds\">\n";
        for (const VKindCount& kind : summary.kinds) {
            mOut << "<li><span class=\"num\">" << Grouped(kind.nCount) << "</span> " << kind.pSpec->pLabel;
            if (!kind.by.empty()) {
                mOut << "<span class=\"by\">";
                // At most 40 values are printed: a kind with 45 different values shows 40 and an
                // ellipsis.
                for (std::size_t n = 0; n < kind.by.size() && n < 40; ++n) {
                    mOut << (n ? " " : "") << Html(kind.by[n].text);
                    // A no-break space and a multiplication sign in UTF-8, so that the count stays
                    // on the line of its value.
                    if (kind.by[n].nCount > 1) mOut << "\xC2\xA0\xC3\x97" << kind.by[n].nCount;
                }
                if (kind.by.size() > 40) mOut << " \xE2\x80\xA6";
                mOut << "</span>";
            }
            mOut << "</li>\n";
        }
        mOut << "<li><span class=\"num\">" << Grouped(summary.nObjects) << "</span> objects, "
             << Grouped(summary.nWithId) << " with an ID</li>\n</ul>\n";
        mOut
            << "<div class=\"tools\" role=\"search\"><label for=\"q\">Search</label> "
               "<input id=\"q\" type=\"search\" placeholder=\"ID, name or number\" autocomplete=\"off\" spellcheck=\"false\"> "
               "<span class=\"hits\" aria-live=\"polite\"></span> "
               "<button type=\"button\" class=\"fold\" data-open=\"0\">Fold all</button> "
               "<button type=\"button\" class=\"fold\" data-open=\"1\">Unfold all</button>"
               "<span class=\"noscript\">Search and folding need the page's script.</span></div>\n</header>\n";
    }

    void WriteNavigation()
    {
        mOut << "<nav aria-label=\"Sections\">\n<ul>\n";
        // The same condition under which WriteDowngrade writes its section; if they differed, this
        // link would have no target.
        if (!mIn.downgrade.findings.empty() || !mIn.filledIn.empty())
            mOut << "<li><a href=\"#downgrade\">MDX 3.0</a> <span class=\"cnt\">"
                 << Grouped(mIn.downgrade.findings.size() + mIn.downgrade.nNotKept) << "</span></li>\n";
        for (const VSection& section : mSections) {
            mOut << "<li><a href=\"#" << section.anchor << "\">" << Html(section.label) << "</a>\n<ul>\n";
            for (const VGroup& group : section.groups) {
                mOut << "<li><a href=\"#" << group.anchor << "\">" << Html(group.label) << "</a>";
                // A membersOnly group is one object by construction, so a count would tell
                // nothing.
                if (!group.membersOnly) mOut << " <span class=\"cnt\">" << Grouped(group.items.size()) << "</span>";
                mOut << "</li>\n";
            }
            mOut << "</ul></li>\n";
        }
        mOut << "</ul>\n</nav>\n";
    }

    // ---- what 3.0 will not carry ----------------------------------------

    void WriteDowngrade()
    {
        const auto& findings = mIn.downgrade.findings;
        if (findings.empty() && mIn.filledIn.empty()) return;
        mOut << "<section class=\"s downgrade\" id=\"downgrade\" aria-labelledby=\"h-downgrade\">\n"
                "<h2 id=\"h-downgrade\">What the MDX 3.0 document will not carry</h2>\n";
        // Findings beyond the limit were counted but not kept, so the total is the sum: 20000
        // listed and 5 not kept make 20005.
        const std::size_t nFindings = findings.size() + mIn.downgrade.nNotKept;
        mOut << "<p>" << Grouped(nFindings) << (nFindings == 1 ? " finding" : " findings")
             << " of the converter: what the 3.0 document leaves out or reshapes, references to no ID, and mandatory "
                "members the file lacks that were filled in. Each also stands at its object below.";
        if (mIn.downgrade.nNotKept) mOut << " The first " << Grouped(findings.size()) << " are listed.";
        mOut << "</p>\n";
        if (!findings.empty()) {
            // How many of each kind, then each.
            std::vector<std::pair<std::string, std::size_t>> kinds;
            for (const NRoMDX30Writer::VFinding& finding : findings) {
                const std::string kind = NRoMDX30Writer::FindingKindName(finding.kind);
                auto found =
                    std::find_if(kinds.begin(), kinds.end(), [&](const auto& entry) { return entry.first == kind; });
                if (found == kinds.end())
                    kinds.emplace_back(kind, 1);
                else
                    ++found->second;
            }
            mOut << "<ul class=\"kinds\">";
            for (const auto& [kind, nCount] : kinds)
                mOut << "<li><span class=\"fk\">" << kind << "</span> " << Grouped(nCount) << "</li>";
            mOut << "</ul>\n<details class=\"list\"><summary>Every finding</summary>\n<ul class=\"findings\">\n";
            // The reverse of mFindingsOf, from element to object number, for the links. A finding
            // whose element is not in it is printed as plain text.
            std::unordered_map<const VMdxElement*, std::uint32_t> objectOf;
            for (const auto& [nObject, indexes] : mFindingsOf)
                for (const std::size_t f : indexes) objectOf.emplace(findings[f].pElement, nObject);
            // Told the number of entries at the start; Next goes before each entry and Finish
            // after the last, before the enclosing list is closed.
            VDeferredList list(mOut, findings.size(), "findings");
            for (const NRoMDX30Writer::VFinding& finding : findings) {
                list.Next();
                mOut << "<li><span class=\"fk\">" << NRoMDX30Writer::FindingKindName(finding.kind) << "</span> ";
                const auto found = objectOf.find(finding.pElement);
                if (found != objectOf.end()) mOut << "<a href=\"#o" << found->second << "\">";
                mOut << "<span class=\"p\">" << Html(finding.path) << "</span>";
                if (found != objectOf.end()) mOut << "</a>";
                mOut << "<br>" << Html(finding.message) << "</li>\n";
            }
            list.Finish();
            mOut << "</ul></details>\n";
        }
        if (mIn.nFilledInNotKept)
            mOut << "<p>" << Grouped(mIn.nFilledInNotKept)
                 << " more mandatory members the file lacks were filled in.</p>\n";
        mOut << "</section>\n";
    }

    // ---- sections and objects -------------------------------------------

    void WriteSection(const VSection& section)
    {
        mOut << "<section class=\"s\" id=\"" << section.anchor << "\" aria-labelledby=\"h-" << section.anchor
             << "\">\n<h2 id=\"h-" << section.anchor << "\">" << Html(section.label);
        if (section.nOwner != kNoObject) mOut << " <code>" << mModel.Kind(section.nOwner) << "</code>";
        mOut << "</h2>\n";
        if (section.nOwner != kNoObject) {
            // The owner has no block of its own, so its anchor stands here; without it, links to
            // this object from findings and references would lead nowhere.
            mOut << "<div class=\"own\" id=\"o" << section.nOwner << "\"";
            const VObject& owner = mModel.At(section.nOwner);
            if (owner.pId) mOut << " data-id=\"" << Html(NTools::Utf8FromWide(owner.Id())) << "\"";
            mOut << ">";
            // Values and notes only: the owner's parts were planned as the groups that follow.
            WriteValues(section.nOwner);
            WriteNotes(section.nOwner);
            mOut << "</div>\n";
        }
        for (const VGroup& group : section.groups) {
            mOut << "<section class=\"g\" id=\"" << group.anchor << "\" aria-labelledby=\"h-" << group.anchor
                 << "\">\n<h3 id=\"h-" << group.anchor << "\">" << Html(group.label) << " <code>" << Html(group.element)
                 << "</code>";
            if (!group.membersOnly) mOut << " <span class=\"cnt\">" << Grouped(group.items.size()) << "</span>";
            mOut << "</h3>\n<div class=\"c\">\n";
            VDeferredList list(mOut, group.items.size(), "objects");
            for (const std::uint32_t n : group.items) {
                list.Next();
                // Objects start at heading level 4, below the group's h3. For a membersOnly group
                // the parts are left out, as they stand as groups of their own and would otherwise
                // appear twice with the same anchors.
                WriteObject(n, 4, !group.membersOnly);
            }
            list.Finish();
            mOut << "</div>\n</section>\n";
        }
        mOut << "</section>\n";
    }

    // Writes one object as a foldable block and, if asked, its parts inside it by calling itself
    // one heading level deeper, so the blocks nest as the elements do.
    void WriteObject(std::uint32_t n, int nHeading, bool withParts)
    {
        const VObject& object = mModel.At(n);
        const VMdxElement& element = *object.pElement;
        const std::string name = DisplayName(element);
        const std::string number = NumberText(element);
        const std::string id = object.pId ? NTools::Utf8FromWide(object.Id()) : std::string();
        mOut << "<details class=\"o\" open id=\"o" << n << "\" data-s=\"";
        // The search key joins ID, name and number, with blanks between them so that the end of
        // one and the start of the next do not read as one word.
        std::string key;
        AppendSearchKey(key, id);
        key += ' ';
        AppendSearchKey(key, name);
        if (!number.empty()) {
            key += ' ';
            AppendSearchKey(key, number);
            // The number also goes in as decimal, so 0xF187 is found by 61831 too; base 16 accepts
            // the "0x" in front.
            key += ' ' + std::to_string(std::stoul(number, nullptr, 16));
        }
        mOut << key << "\"";
        if (!id.empty()) mOut << " data-id=\"" << Html(id) << "\"";
        mOut << ">\n<summary>";
        // HTML has headings down to h6 only. Starting at level 4, the first three levels of
        // objects get real headings and deeper ones a span.
        const std::string heading = nHeading <= 6 ? "h" + std::to_string(nHeading) : "span";
        mOut << "<" << heading << " class=\"t\"><span class=\"k\">" << mModel.Kind(n) << "</span>";
        if (!id.empty()) mOut << " <span class=\"i\">" << Html(id) << "</span>";
        if (!number.empty()) mOut << " <span class=\"x\">" << number << "</span>";
        if (!name.empty()) mOut << " <span class=\"n\">" << Html(name) << "</span>";
        mOut << "</" << heading << ">";
        // find and not operator[], which would add an empty entry for each object without
        // findings.
        const auto findings = mFindingsOf.find(n);
        if (findings != mFindingsOf.end())
            mOut << " <span class=\"b lost\" title=\"What the MDX 3.0 document will not carry\">"
                 << findings->second.size() << (findings->second.size() == 1 ? " finding" : " findings") << "</span>";
        // Shown only for an object whose place in the source is known.
        if (const NMDX40::VMdxSourcePosition* pPosition = mIn.positions.Find(&element))
            mOut << " <span class=\"ln\">line " << pPosition->nLine << "</span>";
        mOut << "</summary>\n";
        WriteValues(n);
        WriteNotes(n);
        if (withParts) {
            for (const std::vector<std::uint32_t>& run : Runs(n)) {
                const char* pContainer = VModelIndex::ContainerName(element, mModel.At(run.front()).nSlot);
                mOut << "<div class=\"c\">";
                // A single part is named by its own heading; a list gets one of its own.
                if (pContainer || run.size() > 1) {
                    mOut << "<p class=\"cl\">"
                         << Html(FriendlyName(pContainer ? pContainer : mModel.Kind(run.front())));
                    mOut << " <span class=\"cnt\">" << Grouped(run.size()) << "</span></p>";
                }
                mOut << "\n";
                VDeferredList list(mOut, run.size(), "objects");
                for (const std::uint32_t k : run) {
                    list.Next();
                    // Nested objects are written with their parts, since only groups of a section
                    // can be membersOnly.
                    WriteObject(k, nHeading + 1, true);
                }
                list.Finish();
                mOut << "</div>\n";
            }
        }
        mOut << "</details>\n";
    }

    // The record of a member that was filled in while reading, or null when the file had it. The
    // element's own text is called "text()" in those records and "text" here, so both spellings
    // are matched.
    const NMDX40::VMdxFilledMember* FilledMember(std::uint32_t n, const std::string& member) const
    {
        const auto found = mFilledOf.find(n);
        if (found == mFilledOf.end()) return nullptr;
        for (const std::size_t f : found->second) {
            const NMDX40::VMdxFilledMember& filled = mIn.filledIn[f];
            if (filled.member == member || (filled.member == "text()" && member == "text")) return &filled;
        }
        return nullptr;
    }

    // Writes each ID of a reference text as a link, or marks it when no object has that ID, so one
    // text may mix both. A text with no IDs in it shows as "(none)".
    void WriteReferences(const wchar_t* pText)
    {
        bool any = false;
        ForEachReference(pText, [&](std::wstring_view id) {
            const std::string text = NTools::Utf8FromWide(id);
            const std::uint32_t nTarget = Target(id);
            if (any) mOut << " ";
            any = true;
            if (nTarget != kNoObject)
                mOut << "<a class=\"ref\" href=\"#o" << nTarget << "\">" << Html(text) << "</a>";
            else
                mOut << "<span class=\"ref dangling\" title=\"No object has this ID\">" << Html(text)
                     << " <span class=\"b\">no such ID</span></span>";
        });
        if (!any) mOut << "<span class=\"none\">(none)</span>";
    }

    // Writes the members that are not objects as a table, one row each, and the element's comment
    // below it.
    void WriteValues(std::uint32_t n)
    {
        const VObject& object = mModel.At(n);
        const VMdxElement& element = *object.pElement;
        const auto& members = VMdxSchema::Instance().Of(object.tag).members;
        const int nIdMember = VModelIndex::FactsOf(object.tag).nIdMember;
        bool open = false;
        for (std::size_t m = 0; m < members.size(); ++m) {
            const VMdxMemberInfo& member = members[m];
            // The ID is left out because the heading shows it, and members that hold objects
            // because those are written as parts.
            if (static_cast<int>(m) == nIdMember || HoldsObjects(member) || !member.IsPresent(element)) continue;
            const std::string name = MemberName(member);
            // Unlike MemberName, this passes the bare element name or "text", the forms
            // FilledMember compares with.
            const NMDX40::VMdxFilledMember* pFilled = FilledMember(n, *member.pXmlName ? member.pXmlName : "text");
            std::string value;
            // Text members skip this test, so a present but empty text still gets a row, shown as
            // "(empty)"; for other kinds an empty value means no row.
            if (member.kind != VMdxMemberKind::Text) {
                value = ValueText(element, m);
                // A present wrapper shows as the group of what it holds.
                if (value.empty() || member.kind == VMdxMemberKind::Collection) continue;
            }
            // The table is opened by the first row that is really written, so an object without
            // values leaves no empty table behind.
            if (!open) mOut << "<table class=\"m\">\n";
            open = true;
            mOut << "<tr" << (pFilled ? " class=\"filled\"" : "") << "><th scope=\"row\">" << Html(name) << "</th><td>";
            if (member.kind == VMdxMemberKind::Text && IsReferenceMember(member.pXmlName)) {
                WriteReferences(member.pGetText(element));
            } else if (member.kind == VMdxMemberKind::Text) {
                const std::string text = Utf8(member.pGetText(element));
                if (text.empty())
                    mOut << "<span class=\"none\">(empty)</span>";
                else
                    mOut << "<span class=\"v\">" << Html(text) << "</span>";
            } else {
                mOut << Html(value);
            }
            // The row shows the value as read; this note tells that it was not in the file. The
            // bytes around the value are curly quotes in UTF-8.
            if (pFilled)
                mOut << " <span class=\"b fill\">not in the file: filled in as \xE2\x80\x9C" << Html(pFilled->value)
                     << "\xE2\x80\x9D</span>";
            mOut << "</td></tr>\n";
        }
        if (open) mOut << "</table>\n";
        if (element.HasComment()) mOut << "<p class=\"cm\">Comment: " << Html(Utf8(element.GetComment())) << "</p>\n";
    }

    // Findings, filled-in members without a row, and who refers to the object.
    void WriteNotes(std::uint32_t n)
    {
        const auto findings = mFindingsOf.find(n);
        if (findings != mFindingsOf.end()) {
            mOut << "<ul class=\"f\" aria-label=\"For MDX 3.0\">\n";
            for (const std::size_t f : findings->second) {
                const NRoMDX30Writer::VFinding& finding = mIn.downgrade.findings[f];
                mOut << "<li><span class=\"fk\">" << NRoMDX30Writer::FindingKindName(finding.kind) << "</span> "
                     << Html(finding.message) << "</li>\n";
            }
            mOut << "</ul>\n";
        }
        // Source 0 is the smallest there is, so (n, 0) lands on the first pair with target n, or
        // where it would stand if there is none.
        const auto first = std::lower_bound(mReferrers.begin(), mReferrers.end(), std::make_pair(n, std::uint32_t(0)));
        auto last = first;
        while (last != mReferrers.end() && last->first == n) ++last;
        // Most of the page's optional pieces are simply skipped, but this one returns, so anything
        // added after the referrers would be lost for objects nobody refers to.
        if (first == last) return;
        constexpr std::ptrdiff_t kMaxShown = 50;
        mOut << "<p class=\"by\">Referred to by ";
        for (auto it = first; it != last && it - first < kMaxShown; ++it) {
            const VObject& source = mModel.At(it->second);
            mOut << (it == first ? "" : ", ") << "<a href=\"#o" << it->second << "\">" << mModel.Kind(it->second);
            if (source.pId) mOut << " " << Html(NTools::Utf8FromWide(source.Id()));
            mOut << "</a>";
        }
        // With 73 referrers, 50 are linked and the line ends in "and 23 more".
        if (last - first > kMaxShown)
            mOut << " and " << Grouped(static_cast<std::size_t>(last - first - kMaxShown)) << " more";
        mOut << "</p>\n";
    }

    VHtmlOut mOut;
    const VViewInput& mIn;
    const VModelIndex& mModel;
    // The keys are views and not copies, so the ID texts in the model must stay unchanged while
    // the page is written.
    std::unordered_map<std::wstring_view, std::uint32_t> mById;
    // From object number to positions in the findings list; objects without findings have no
    // entry.
    std::unordered_map<std::uint32_t, std::vector<std::size_t>> mFindingsOf;
    std::unordered_map<std::uint32_t, std::vector<std::size_t>> mFilledOf;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> mReferrers; // (target, source), sorted
    // In page order once PlanSections is done; navigation and body both follow it.
    std::vector<VSection> mSections;
    // How often each anchor has been asked for, by its form without a number.
    std::unordered_map<std::string, std::size_t> mAnchors;
};

} // namespace

// Goes by the end of the name alone: "DID_REF" and "DID_REFS" count, "REF" without the underscore
// and the empty name do not.
bool IsReferenceMember(const char* pXmlName)
{
    const std::string_view name(pXmlName);
    const auto endsWith = [&](std::string_view end) {
        // The size test must come first: for a shorter name the subtraction would wrap around, and
        // compare would throw for a position past the end.
        return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
    };
    return endsWith("_REF") || endsWith("_REFS");
}

void WriteViewPage(std::ostream& out, const VViewInput& input) { VViewPage(out, input).Write(); }

} // namespace NMdx40Tool
