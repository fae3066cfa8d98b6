/*
 * Turns a finished comparison into either a readable report or a JSON document, written straight
 * to the given stream. Both writers walk the differences in the order they arrive and change
 * nothing; object numbers in a difference are looked up in the old or the new model index to get
 * paths, kinds and IDs. The small helpers build the shared pieces, such as counts with the right
 * noun, line numbers and the word for a change. Line numbers show up only if PlaceDifferences
 * filled them in before, as zero counts as unknown.
 */
#include "CompareOutput.h"

#include "Json.h"
#include "ShownName.h"
#include "TextUtf8.h"

#include <ostream>

namespace NMdx40Tool {

namespace {

const char kArrow[] = " \xE2\x86\x92 ";  // " → "

std::string Plural(std::size_t nCount, const char* pOne, const char* pMany)
{
    return std::to_string(nCount) + ' ' + (nCount == 1 ? pOne : pMany);
}

std::string Within(const VDifference& difference)
{
    if (difference.nObjectsWithin == 0) return "";
    return " (and " + Plural(difference.nObjectsWithin, "object", "objects") + " within)";
}

// Where the difference stands: in the new model, except for what was removed.
const VModelIndex& SideOf(const VComparedFiles& files, const VDifference& difference, std::uint32_t& n)
{
    // A removed object has a number in the old model alone, so the number and the index have to be
    // chosen together; using one with the other side would name an unrelated object.
    if (difference.change == VChange::Removed) {
        n = difference.nOld;
        return files.oldModel;
    }
    n = difference.nNew;
    return files.newModel;
}

// The lines the object starts at: " (lines 12 → 14)", " (line 40)" for what
// stands in one file only; nothing where the reader kept none.
std::string Lines(const VDifference& difference)
{
    if (difference.nOldLine > 0 && difference.nNewLine > 0)
        return " (lines " + std::to_string(difference.nOldLine) + kArrow + std::to_string(difference.nNewLine) + ")";
    // With a line known on one side only, that one is shown, whichever file it belongs to.
    const unsigned int nLine = difference.nOldLine > 0 ? difference.nOldLine : difference.nNewLine;
    return nLine > 0 ? " (line " + std::to_string(nLine) + ")" : std::string();
}

const char* ChangeText(const VDifference& difference)
{
    // A rename is stored as Changed plus a flag, so only the word differs here; the totals still
    // count it under changed.
    return difference.renamed && difference.change == VChange::Changed ? "renamed" : ChangeName(difference.change);
}

std::string References(const VDifference& difference, const VMemberChange& member)
{
    // The count belongs to the rename as a whole, so it is attached to the line of the ID member
    // and to no other member of the entry.
    if (!difference.renamed || member.member != "ID" || difference.nReferencesFollowing == 0) return std::string();
    const std::uint32_t n = difference.nReferencesFollowing;
    return "; " + Plural(n, "reference follows", "references follow");
}

// Zero means the line is not known and becomes null, so a reader of the JSON cannot take it for a
// real line.
std::string LineJson(unsigned int nLine) { return nLine > 0 ? std::to_string(nLine) : std::string("null"); }

std::string StepsJson(const VModelIndex& model, std::uint32_t n)
{
    std::string json = "[";
    for (const VModelIndex::VPathStep& step : model.PathSteps(n)) {
        NTools::VJsonObject object;
        object.Text("element", step.element);
        if (!step.id.empty()) object.Text("id", step.id);
        if (step.nPlace > 0) object.Number("place", step.nPlace);
        // The text holds just the opening bracket before the first step, so a size above 1 means a
        // separator is due.
        json += (json.size() > 1 ? ", " : "") + object.Result();
    }
    return json + "]";
}

} // namespace

void WriteComparisonText(std::ostream& out, const VComparedFiles& files, const VComparison& comparison)
{
    if (comparison.Equal()) return;
    out << "--- " << NTools::ShownName(files.oldName) << '\n'
        << "+++ " << NTools::ShownName(files.newName) << '\n';
    for (const VDifference& difference : comparison.differences) {
        std::string head = ChangeText(difference);
        // Pads the word to a column of 8: "added" gets three spaces, "removed" one. A word of 8
        // letters or more would lose its gap or be cut.
        head.resize(8, ' ');
        switch (difference.change) {
        case VChange::Added:
            out << head << files.newModel.Path(difference.nNew) << Within(difference) << Lines(difference) << '\n';
            break;
        case VChange::Removed:
            out << head << files.oldModel.Path(difference.nOld) << Within(difference) << Lines(difference) << '\n';
            break;
        case VChange::Changed: out << head << files.newModel.Path(difference.nNew) << Lines(difference) << '\n'; break;
        case VChange::Moved:
            // A move takes two rows, the old path with the line numbers and below it the new path,
            // as either path alone would not show what happened.
            out << head << files.oldModel.Path(difference.nOld) << Lines(difference) << '\n'
                << "      \xE2\x86\x92 " << files.newModel.Path(difference.nNew) << '\n';
            break;
        }
        // Added and removed entries carry no members, so this loop prints nothing for them.
        for (const VMemberChange& member : difference.members)
            out << "        " << member.member << ": " << member.oldText << kArrow << member.newText
                << References(difference, member) << '\n';
    }
    const std::size_t nTotal = comparison.differences.size();
    out << Plural(nTotal, "difference", "differences") << ": " << comparison.nAdded << " added, " << comparison.nRemoved
        << " removed, " << comparison.nChanged << " changed, " << comparison.nMoved << " moved\n";
}

// Unlike the text form, this writes a full document for equal models too, with "equal" true and an
// empty list, so its output can be parsed in either case.
void WriteComparisonJson(std::ostream& out, const VComparedFiles& files, const VComparison& comparison)
{
    out << "{\n";
    out << "  \"old\": " << Quoted(files.oldName) << ",\n";
    out << "  \"new\": " << Quoted(files.newName) << ",\n";
    out << "  \"equal\": " << (comparison.Equal() ? "true" : "false") << ",\n";
    out << "  \"added\": " << comparison.nAdded << ", \"removed\": " << comparison.nRemoved
        << ", \"changed\": " << comparison.nChanged << ", \"moved\": " << comparison.nMoved << ",\n";
    out << "  \"differences\": [";
    for (std::size_t d = 0; d < comparison.differences.size(); ++d) {
        const VDifference& difference = comparison.differences[d];
        std::uint32_t n = 0;
        const VModelIndex& side = SideOf(files, difference, n);
        const VObject& object = side.At(n);
        out << (d ? ",\n" : "\n") << "    {\"change\": \"" << ChangeText(difference) << "\", \"kind\": "
            << Quoted(side.Kind(n)) << ", \"id\": "
            << (object.pId ? Quoted(NTools::Utf8FromWide(object.Id())) : std::string("null"))
            << ", \"path\": " << Quoted(side.Path(n)) << ", \"steps\": " << StepsJson(side, n)
            << ", \"oldLine\": " << LineJson(difference.nOldLine) << ", \"newLine\": " << LineJson(difference.nNewLine);
        if (difference.renamed) out << ", \"referencesFollowing\": " << difference.nReferencesFollowing;
        // Both numbers are set only for a matched pair; "path" is then the new place and "oldPath"
        // the old one, even if the two are the same.
        if (difference.nOld != kNoObject && difference.nNew != kNoObject)
            out << ", \"oldPath\": " << Quoted(files.oldModel.Path(difference.nOld));
        if (difference.change == VChange::Added || difference.change == VChange::Removed)
            out << ", \"objectsWithin\": " << difference.nObjectsWithin;
        else {
            out << ", \"members\": [";
            for (std::size_t m = 0; m < difference.members.size(); ++m) {
                const VMemberChange& member = difference.members[m];
                // oldJson and newJson are already JSON values and go out as they are; quoting them
                // again would turn them into strings of JSON.
                out << (m ? ", " : "") << "{\"member\": " << Quoted(member.member) << ", \"old\": " << member.oldJson
                    << ", \"new\": " << member.newJson << "}";
            }
            out << "]";
        }
        out << "}";
    }
    out << (comparison.differences.empty() ? "]\n" : "\n  ]\n") << "}\n";
}

} // namespace NMdx40Tool
