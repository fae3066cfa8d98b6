#include "OutputPlan.h"

#include "ShownName.h"
#include "os/OsPaths.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace NMdx40To30 {

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool EndsWithNoCase(const std::string& text, const std::string& suffix)
{
    // The comparison below reads as many characters from `text` as `suffix` has, so a shorter text
    // must leave here.
    if (text.size() < suffix.size()) return false;
    return std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(), [](char a, char b) {
        // std::tolower is undefined for negative values, which the bytes of a UTF-8 name can be
        // where char is signed.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

std::string FileNamePart(const std::string& path)
{
    // base() of the reverse iterator points just past the last separator. With no separator it is
    // begin(), so a bare name comes back whole; "dir/" gives an empty name.
    const auto it = std::find_if(path.rbegin(), path.rend(), IsSeparator);
    return std::string(it.base(), path.end());
}

std::string Join(const std::string& directory, const std::string& name)
{
    // Adding "/" to an empty directory would move the file to the root.
    if (directory.empty()) return name;
    return IsSeparator(directory.back()) ? directory + name : directory + "/" + name;
}

using NRoMDX30Writer::NOs::VPathMeaning;

// The files of a run by what makes them one file, asked of the OS layer
// that the writer asks too: an output or report path as Write reads it
// (links in any directory, "\", a dangling link's target, the descriptor
// behind "-" or "/dev/stdout"), an input as it is opened. A terminal or
// /dev/null can be shared: writing both there loses nothing.
class VFileSet {
public:
    // The largest std::size_t, so that std::min in Find prefers any real index to it.
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    struct VKey {
        std::string key;       // empty: shares with anything
        std::string shownName; // how the message names where it goes
    };

    static VKey OfMeaning(const VPathMeaning& meaning, const std::string& shownName)
    {
        VKey key;
        if (!meaning.characterDevice) key.key = meaning.Key();
        key.shownName = shownName;
        return key;
    }
    // An output or the report.
    static VKey OfOutput(const std::string& path)
    {
        if (path == kStandardOutput) return OfMeaning(NRoMDX30Writer::NOs::ResolveDescriptor(1), "standard output");
        return OfMeaning(NRoMDX30Writer::NOs::ResolvePath(path), path);
    }
    // An input, read by its path as given.
    static VKey OfInput(const std::string& path)
    {
        if (path == kStandardInput) return OfMeaning(NRoMDX30Writer::NOs::ResolveDescriptor(0), "standard input");
        NRoMDX30Writer::NOs::VFileIdentity identity;
        VKey key;
        key.shownName = path;
        if (NRoMDX30Writer::NOs::FileIdentity(path, identity)) {
            VPathMeaning meaning;
            meaning.kind = VPathMeaning::VKind::RegularFile;
            meaning.identity = identity;
            key.key = meaning.Key();
        } else {
            // Not there (yet): an output that would make it is still refused.
            key.key = NRoMDX30Writer::NOs::ResolvePath(path).Key();
        }
        return key;
    }

    std::size_t Find(const VKey& key) const
    {
        if (key.key.empty()) return kNone;
        const auto found = mIndex.find(key.key);
        return found == mIndex.end() ? kNone : found->second;
    }

    // Keeps the first index of each key.
    void Add(const VKey& key, std::size_t index)
    {
        if (!key.key.empty()) mIndex.emplace(key.key, index);
    }

private:
    std::unordered_map<std::string, std::size_t> mIndex;
};

// Standard input is read once, and its document has no name to place an output beside.
std::string StandardInputError(const VOptions& options)
{
    const std::size_t nStandardInput =
        static_cast<std::size_t>(std::count(options.inputs.begin(), options.inputs.end(), kStandardInput));
    if (nStandardInput > 1) return "standard input ('-') can be read only once";
    // -d does not lift this: OutputFileName would make "-.mdx30.xml" of the name.
    if (nStandardInput == 1 && options.output.empty() && !options.check)
        return "standard input ('-') needs -o OUTPUT";
    return std::string();
}

// -o names a file: a directory there (or a name that can only be one) is a
// slip for -d, said before anything is read.
std::string OutputFileError(const std::string& output)
{
    if (output.empty() || output == kStandardOutput) return std::string();
    if (IsSeparator(output.back()) ||
        NRoMDX30Writer::NOs::ResolvePath(output).kind == VPathMeaning::VKind::Directory)
        return "-o " + QuotedName(output) + " names a directory; -o takes a file (-d OUTDIR writes into a directory)";
    return std::string();
}

// The report goes where nothing else of the run is: not over an input, nor
// over an output, nor into the stream a document goes to.
std::string ReportError(const VOptions& options, const VPlan& plan, const VFileSet& inputs, const VFileSet& outputs)
{
    if (options.reportFile.empty()) return std::string();
    if (options.reportFile == kStandardOutput && options.output == kStandardOutput && !options.check)
        return "--report - and -o - cannot both write to standard output";
    const VFileSet::VKey key = VFileSet::OfOutput(options.reportFile);
    const std::string report =
        options.reportFile == kStandardOutput ? std::string("(standard output)") : QuotedName(options.reportFile);
    const std::size_t input = inputs.Find(key);
    if (input != VFileSet::kNone)
        return "the report " + report + " would overwrite the input " + QuotedName(InputName(options.inputs[input]));
    const std::size_t output = outputs.Find(key);
    if (output != VFileSet::kNone) {
        const VTarget& target = plan.targets[output];
        if (target.output == kStandardOutput || options.reportFile == kStandardOutput)
            return "the report " + report + " and the document of " + QuotedName(InputName(target.input)) +
                   " would be written into one stream";
        return "the report " + report + " would overwrite the output of " + QuotedName(InputName(target.input));
    }
    return std::string();
}

} // namespace

std::string OutputFileName(const std::string& inputPath)
{
    std::string name = FileNamePart(inputPath);
    // The longer ending must be tried first, as it also ends in ".xml": otherwise "foo.mdx40.xml"
    // would give "foo.mdx40.mdx30.xml". The numbers cut off are the lengths of the two endings.
    if (EndsWithNoCase(name, ".mdx40.xml"))
        name.resize(name.size() - 10);
    else if (EndsWithNoCase(name, ".xml"))
        name.resize(name.size() - 4);
    return name + ".mdx30.xml";
}

std::string DirectoryPart(const std::string& path)
{
    const auto it = std::find_if(path.rbegin(), path.rend(), IsSeparator);
    if (it == path.rend()) return std::string();
    std::string directory(path.begin(), it.base());
    // Keep a root's separator ("/a.xml" lives in "/").
    while (directory.size() > 1 && IsSeparator(directory.back())) directory.pop_back();
    return directory;
}

VPlan PlanOutputs(const VOptions& options)
{
    VPlan plan;
    if (options.inputs.empty()) {
        plan.error = "no input files";
        return plan;
    }
    if (!options.output.empty() && !options.outputDir.empty()) {
        plan.error = "-o and -d cannot be used together";
        return plan;
    }
    if (!options.output.empty() && options.inputs.size() > 1) {
        plan.error = "-o names one output, but " + std::to_string(options.inputs.size()) +
                     " inputs were given; use -d OUTDIR for several";
        return plan;
    }
    plan.error = OutputFileError(options.output);
    if (!plan.error.empty()) return plan;
    plan.error = StandardInputError(options);
    if (!plan.error.empty()) return plan;
    plan.targets.reserve(options.inputs.size());
    for (const std::string& input : options.inputs) {
        VTarget target{input, options.output, std::string()};
        const std::size_t nAt = plan.targets.size();
        if (nAt < options.inputOrigins.size()) target.origin = options.inputOrigins[nAt];
        if (target.output.empty()) {
            const std::string directory = options.outputDir.empty() ? DirectoryPart(input) : options.outputDir;
            target.output = Join(directory, OutputFileName(input));
        }
        plan.targets.push_back(target);
    }

    VFileSet inputs;
    for (std::size_t i = 0; i < options.inputs.size(); ++i) inputs.Add(VFileSet::OfInput(options.inputs[i]), i);
    // Nothing is written with --check, so only the report can collide.
    VFileSet outputs;
    for (std::size_t i = 0; i < plan.targets.size() && !options.check; ++i) {
        const VTarget& target = plan.targets[i];
        const VFileSet::VKey key = VFileSet::OfOutput(target.output);
        const std::size_t input = inputs.Find(key);
        if (input != VFileSet::kNone) {
            const std::string where = target.output == kStandardOutput ? " (standard output)" : std::string();
            plan.error = "the output of " + QuotedName(InputName(target.input)) + where + " would overwrite the input " +
                         QuotedName(InputName(options.inputs[input]));
            break;
        }
        const std::size_t earlier = outputs.Find(key);
        if (earlier != VFileSet::kNone) {
            const std::string& first = plan.targets[earlier].output;
            // Two spellings of one file: both named, so the user sees why.
            const std::string where = first == target.output
                                          ? QuotedName(target.output)
                                          : "one file (" + QuotedName(first) + " is " + QuotedName(target.output) + ")";
            plan.error = QuotedName(InputName(plan.targets[earlier].input)) + " and " + QuotedName(InputName(target.input)) +
                         " would both be written to " + where;
            break;
        }
        outputs.Add(key, i);
    }
    if (plan.error.empty()) plan.error = ReportError(options, plan, inputs, outputs);
    if (!plan.error.empty()) plan.targets.clear();
    return plan;
}

} // namespace NMdx40To30
