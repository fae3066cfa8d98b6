/*
 * Turns a finished comparison into one HTML page. WriteDiffPage makes a VDiffPage for the single
 * call; its Write has Plan file the differences under parts of the description, placed by PlaceOf,
 * before the navigation and the sections are written from those groups. Markup goes through
 * VHtmlOut, which passes it on as it is, so paths, names and values are escaped with Html or
 * AppendSearchKey first. The entries of a section pass through a VDeferredList, which decides
 * whether an entry stands in the page or in a held-back block.
 */
#include "DiffPage.h"

#include "HtmlPage.h"
#include "HtmlText.h"
#include "ShownName.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace NMdx40Tool {

namespace {

const char kSeparator[] = " \xE2\x80\xBA "; // " › "
const char kArrow[] = " \xE2\x86\x92 ";     // " → "

// Cuts a path at the separators: "A › B" gives "A" and "B", and a path without a separator comes
// back whole, so the result has at least one part. The parts are views into the caller's text,
// which has to outlive them.
std::vector<std::string_view> Components(std::string_view path)
{
    std::vector<std::string_view> parts;
    const std::string_view separator(kSeparator);
    for (std::size_t n = 0;;) {
        const std::size_t nEnd = path.find(separator, n);
        parts.push_back(path.substr(n, nEnd == std::string_view::npos ? std::string_view::npos : nEnd - n));
        if (nEnd == std::string_view::npos) break;
        n = nEnd + separator.size();
    }
    return parts;
}

// The part of the description a path is in: the elements from below the
// root to the list its first listed object stands in ("PROTOCOL ›
// APPLICATION_LAYER › SERVICES_SUPPORTED"), or to its owner; shown as the
// area and that list ("Protocol › Services supported"), and ranked as the
// sections of the view: protocol, ECU data, DTCs, administration, the rest.
struct VPlace {
    // Groups are sorted by this, lowest first; 4 places a part after the areas PlaceOf knows.
    int nRank = 4;
    std::string label;
};

// Example: "ROOT › PROTOCOL › APPLICATION_LAYER › SERVICES_SUPPORTED › SERVICE[22]" has its first
// bracket in part 4, so nEnd is 4, the area is part 1 and the list part 3: rank 0, "Protocol ›
// Services supported". A path with fewer than two parts is the root itself and becomes "The
// document" with the default rank.
VPlace PlaceOf(std::string_view path)
{
    const std::vector<std::string_view> parts = Components(path);
    VPlace place;
    if (parts.size() < 2) {
        place.label = "The document";
        return place;
    }
    // nEnd is the part of the object itself and so the end of its owners. Without a bracket in the
    // path that is the last part; there are at least two parts here, so nEnd is 1 or more.
    std::size_t nEnd = parts.size() - 1;
    // The first bracket wins: an object deep inside a listed one is filed with the list of the
    // outermost. The root is passed over.
    for (std::size_t n = 1; n < parts.size(); ++n)
        if (parts[n].find('[') != std::string_view::npos) {
            nEnd = n;
            break;
        }
    const std::string_view area = parts[1];
    bool dtcs = false;
    // Looks at the owners alone. Trouble codes get a section of their own whatever area they stand
    // in, which is why this is tested before the area below.
    for (std::size_t n = 1; n < nEnd; ++n) dtcs = dtcs || parts[n] == "DIAGNOSTIC_TROUBLE_CODES";
    if (dtcs)
        place.nRank = 2;
    else if (area == "PROTOCOL")
        place.nRank = 0;
    else if (area == "ECU_DATA")
        place.nRank = 1;
    else if (area == "ADMINISTRATION" || area == "NOTES" || area == "SPECIAL_PROCEDURES" || area == "DEVIATIONS" ||
             area == "DEPENDENCIES")
        place.nRank = 3;
    place.label = dtcs ? "DTCs" : FriendlyName(nEnd > 1 ? area : parts[1]);
    // With nEnd at 3 or more an element stands between the area and the object, and its name
    // follows the area's. With nEnd at 2 the list is the area itself, and naming it again would
    // give "Protocol › Protocol". The trouble code list is left out as "DTCs" already says it.
    const std::string_view list = parts[nEnd > 1 ? nEnd - 1 : 1];
    if (nEnd > 2 && list != "DIAGNOSTIC_TROUBLE_CODES") place.label += kSeparator + FriendlyName(list);
    return place;
}

// The page's kinds of change: the comparison's four and, apart from the
// other changes, a renamed ID (the text form's "renamed").
constexpr int kKinds = 5;
// The first four must stay in the order of VChange, since KindOf uses the enum's value as the
// index. The names also serve as checkbox values, as data-change and in the class names, so the
// page's script and style sheet depend on their spelling.
const char* const kKindNames[kKinds] = {"added", "removed", "changed", "moved", "renamed"};

// Gives the index into kKindNames and the count arrays. A renamed object that also moved counts as
// moved, and a renamed one with further changed members counts as renamed, so a difference has
// exactly one kind and the counts add up to the total.
int KindOf(const VDifference& difference)
{
    return difference.renamed && difference.change == VChange::Changed ? 4 : static_cast<int>(difference.change);
}

// The pointer leads into the comparison's own vector, which must not change while the page is
// made.
struct VEntry {
    const VDifference* pDifference;
    std::string path; // in NEW; in OLD for what was removed
};

// A section of the page, known by its label. The rank comes from the first difference filed in it.
struct VGroup {
    int nRank = 4;
    std::string label;
    std::vector<VEntry> entries;
    std::size_t nCounts[kKinds] = {0, 0, 0, 0, 0};
};

// Keeps references to the input and its files, so both must outlive it. Write is meant to run
// once: Plan adds to mGroups without clearing it.
class VDiffPage {
public:
    VDiffPage(std::ostream& out, const VDiffPageInput& input) : mOut(out), mIn(input), mFiles(input.files) {}

    void Write()
    {
        const std::string oldName = NTools::ShownName(mFiles.oldName);
        const std::string newName = NTools::ShownName(mFiles.newName);
        // Begin escapes the title itself, so the names go in raw here, while the header below has
        // to pass them through Html.
        mOut.Begin(oldName + kArrow + newName + " \xE2\x80\x94 mdx40 compare");
        // Must come before the navigation: links and sections both take their number from the
        // final order of mGroups.
        Plan();
        const VComparison& comparison = mIn.comparison;
        mOut << "<header class=\"top\">\n<p class=\"file\">mdx40 compare</p>\n<h1>What changed</h1>\n"
                "<dl class=\"facts\">\n<div class=\"wide\"><dt>Old</dt><dd><code>"
             << Html(oldName) << "</code></dd></div>\n<div class=\"wide\"><dt>New</dt><dd><code>" << Html(newName)
             << "</code></dd></div>\n</dl>\n";
        const std::size_t nTotal = comparison.differences.size();
        mOut << "<p class=\"total\"><span class=\"num\">" << Grouped(nTotal) << "</span> "
             << (nTotal == 1 ? "difference" : "differences")
             << "</p>\n<ul class=\"counts changes\" aria-label=\"Differences by kind\">\n";
        std::size_t nCounts[kKinds] = {0, 0, 0, 0, 0};
        for (const VDifference& difference : comparison.differences) ++nCounts[KindOf(difference)];
        for (int k = 0; k < kKinds; ++k) {
            // The other four kinds are listed even at zero.
            if (k == 4 && nCounts[k] == 0) continue;  // most comparisons rename nothing
            const char* pName = kKindNames[k];
            mOut << "<li><label><input type=\"checkbox\" class=\"kind\" value=\"" << pName
                 << "\" checked> <span class=\"num\">" << Grouped(nCounts[k]) << "</span> <span class=\"b ch-" << pName
                 << "\">" << pName << "</span></label></li>\n";
        }
        mOut
            << "</ul>\n<div class=\"tools\" role=\"search\"><label for=\"q\">Search</label> "
               "<input id=\"q\" type=\"search\" placeholder=\"ID or path\" autocomplete=\"off\" spellcheck=\"false\"> "
               "<span class=\"hits\" aria-live=\"polite\"></span>"
               "<span class=\"noscript\">The search and the filter by kind need the page's script.</span></div>\n</header>\n";
        mOut << "<nav class=\"flat\" aria-label=\"Parts\">\n<ul>\n";
        // The target "d0", "d1" and so on has to match the id WriteGroup gives the section of the
        // same index.
        for (std::size_t g = 0; g < mGroups.size(); ++g)
            mOut << "<li><a href=\"#d" << g << "\">" << Html(mGroups[g].label) << "</a> <span class=\"cnt\">"
                 << Grouped(mGroups[g].entries.size()) << "</span></li>\n";
        mOut << "</ul>\n</nav>\n<main id=\"main\">\n";
        if (comparison.Equal()) mOut << "<p class=\"equal\">The two files are equal.</p>\n";
        for (std::size_t g = 0; g < mGroups.size(); ++g) WriteGroup(g);
        mOut << "<p class=\"empty-note\" hidden>Nothing matches the search and the kinds chosen.</p>\n</main>\n"
                "<footer><p>Made by mdx40 compare --html. Objects are matched by their ID, objects without one by "
                "their owner and place. The page is one file: it loads nothing from elsewhere.</p></footer>\n";
        mOut.End();
    }

private:
    // Files the differences in the order they come, then sorts the groups by rank. Entries within
    // a group keep the order of the comparison.
    void Plan()
    {
        for (const VDifference& difference : mIn.comparison.differences) {
            // A removed object has no index in the new model, so its path can come from the old
            // one alone.
            VEntry entry{&difference, difference.change == VChange::Removed ? mFiles.oldModel.Path(difference.nOld)
                                                                            : mFiles.newModel.Path(difference.nNew)};
            // A moved object is filed where it is now.
            VPlace place = PlaceOf(entry.path);
            // A linear search by label: the work grows with the differences times the number of
            // distinct labels.
            std::size_t g = 0;
            while (g < mGroups.size() && mGroups[g].label != place.label) ++g;
            // A new group lands at index g, so the two lines below serve both the found and the
            // new case. The label may be moved away since the search is over.
            if (g == mGroups.size()) mGroups.push_back(VGroup{place.nRank, std::move(place.label), {}, {0, 0, 0, 0, 0}});
            ++mGroups[g].nCounts[KindOf(difference)];
            mGroups[g].entries.push_back(std::move(entry));
        }
        // Within an area the parts keep the order of the new document.
        std::stable_sort(mGroups.begin(), mGroups.end(),
                         [](const VGroup& a, const VGroup& b) { return a.nRank < b.nRank; });
    }

    void WriteGroup(std::size_t g)
    {
        const VGroup& group = mGroups[g];
        mOut << "<section class=\"s g\" id=\"d" << g << "\" aria-labelledby=\"h-d" << g << "\">\n<h2 id=\"h-d" << g
             << "\">" << Html(group.label) << " <span class=\"cnt\">" << Grouped(group.entries.size())
             << "</span></h2>\n<p class=\"sub\">";
        bool first = true;
        for (int k = 0; k < kKinds; ++k) {
            // Kinds that do not occur are left out of the line, as in "3 added, 1 moved".
            if (!group.nCounts[k]) continue;
            mOut << (first ? "" : ", ") << Grouped(group.nCounts[k]) << " " << kKindNames[k];
            first = false;
        }
        mOut << "</p>\n<ol class=\"diffs c\">\n";
        // The list is told its full length at the start, because its closing note counts the
        // held-back items from it.
        VDeferredList list(mOut, group.entries.size(), "differences");
        for (const VEntry& entry : group.entries) {
            // Has to come before the entry is written: it may open the data block the entry
            // belongs in.
            list.Next();
            WriteEntry(entry);
        }
        // Called by hand because the destructor would run after the closing list tag below, which
        // would then end up inside the last data block.
        list.Finish();
        mOut << "</ol>\n</section>\n";
    }

    // Zero stands for a line that is not known and gives an empty text.
    static std::string Line(unsigned int nLine) { return nLine > 0 ? std::to_string(nLine) : std::string(); }

    void WriteEntry(const VEntry& entry)
    {
        const VDifference& difference = *entry.pDifference;
        const char* pChange = kKindNames[KindOf(difference)];
        mOut << "<li class=\"d o\" data-change=\"" << pChange << "\" data-path=\"" << Html(entry.path) << "\"";
        // Stays empty unless the object moved, and so also decides whether the search key gets a
        // second path.
        std::string oldPath;
        if (difference.change == VChange::Moved) {
            oldPath = mFiles.oldModel.Path(difference.nOld);
            mOut << " data-old-path=\"" << Html(oldPath) << "\"";
        }
        // Holds both paths of a moved object, so a search finds it by its old place too.
        // AppendSearchKey has escaped the text already; passing it through Html as well would
        // escape it twice.
        std::string key;
        AppendSearchKey(key, entry.path);
        if (!oldPath.empty()) {
            key += ' ';
            AppendSearchKey(key, oldPath);
        }
        mOut << " data-s=\"" << key << "\">\n<p class=\"dh\"><span class=\"b ch-" << pChange << "\">" << pChange
             << "</span> ";
        if (difference.change == VChange::Moved)
            mOut << "<span class=\"p old\">" << Html(oldPath)
                 << "</span><br><span class=\"to\" aria-label=\"to\">\xE2\x86\x92</span> ";
        mOut << "<span class=\"p\">" << Html(entry.path) << "</span>";
        if (difference.nObjectsWithin)
            mOut << " <span class=\"within\">(and " << Grouped(difference.nObjectsWithin)
                 << (difference.nObjectsWithin == 1 ? " object" : " objects") << " within)</span>";
        const std::string oldLine = Line(difference.nOldLine);
        const std::string newLine = Line(difference.nNewLine);
        if (!oldLine.empty() || !newLine.empty()) {
            mOut << " <span class=\"ln\">";
            if (!oldLine.empty()) mOut << "old line " << oldLine;
            if (!oldLine.empty() && !newLine.empty()) mOut << " \xC2\xB7 ";
            if (!newLine.empty()) mOut << "new line " << newLine;
            mOut << "</span>";
        }
        mOut << "</p>\n";
        if (!difference.members.empty()) {
            mOut << "<table class=\"m changes\">\n<thead><tr><th scope=\"col\">Member</th><th scope=\"col\">Old</th>"
                    "<th scope=\"col\">New</th></tr></thead>\n<tbody>\n";
            for (const VMemberChange& member : difference.members)
                mOut << "<tr><th scope=\"row\">" << Html(member.member) << "</th><td class=\"old\"><del>"
                     << Html(member.oldText) << "</del></td><td class=\"new\"><ins>" << Html(member.newText)
                     << "</ins></td></tr>\n";
            mOut << "</tbody></table>\n";
        }
        // Tests the flag and not the kind, so a moved object whose ID changed gets the note as
        // well.
        if (difference.renamed && difference.nReferencesFollowing > 0)
            mOut << "<p class=\"follow\">" << Grouped(difference.nReferencesFollowing)
                 << (difference.nReferencesFollowing == 1 ? " reference follows" : " references follow")
                 << " the new ID (not listed as changes of their own).</p>\n";
        mOut << "</li>\n";
    }

    VHtmlOut mOut;
    const VDiffPageInput& mIn;
    const VComparedFiles& mFiles;
    std::vector<VGroup> mGroups;
};

} // namespace

void WriteDiffPage(std::ostream& out, const VDiffPageInput& input) { VDiffPage(out, input).Write(); }

} // namespace NMdx40Tool
