#include "OutputPlan.h"

#include "OsFiles.h"
#include "ShownName.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <system_error>
#include <unordered_map>

namespace NMdx40To30 {

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool EndsWithNoCase(const std::string& text, const std::string& suffix)
{
    if (text.size() < suffix.size()) return false;
    return std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

std::string FileNamePart(const std::string& path)
{
    const auto it = std::find_if(path.rbegin(), path.rend(), IsSeparator);
    return std::string(it.base(), path.end());
}

std::string Join(const std::string& directory, const std::string& name)
{
    if (directory.empty()) return name;
    return IsSeparator(directory.back()) ? directory + name : directory + "/" + name;
}

// The files of a run by what makes them one file: their normalised name
// ("out/./a.xml" and "out/a.xml" are one) and, where they exist, their
// identity on disk (a link and its target, two spellings on a
// case-insensitive file system). Each question costs one status call.
class VFileSet {
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    struct VKey {
        std::string name;
        bool exists = false;
        NOs::VFileIdentity identity;
    };

    // The working directory is asked once: normalising against it is then pure text.
    VFileSet()
    {
        std::error_code error;
        mWorkingDirectory = std::filesystem::current_path(error);
    }

    VKey KeyOf(const std::string& path) const
    {
        std::string unified = path;
        std::replace(unified.begin(), unified.end(), '\\', '/');
        std::filesystem::path name = std::filesystem::u8path(unified);
        if (name.is_relative() && !mWorkingDirectory.empty()) name = mWorkingDirectory / name;
        VKey key;
        key.name = name.lexically_normal().u8string();
        key.exists = NOs::FileIdentity(path, key.identity);
        return key;
    }

    // The first index added under either part of the key; kNone when none.
    std::size_t Find(const VKey& key) const
    {
        std::size_t found = kNone;
        const auto byName = mByName.find(key.name);
        if (byName != mByName.end()) found = byName->second;
        if (key.exists) {
            const auto byIdentity = mByIdentity.find(key.identity);
            if (byIdentity != mByIdentity.end()) found = std::min(found, byIdentity->second);
        }
        return found;
    }

    // Keeps the first index of each part.
    void Add(const VKey& key, std::size_t index)
    {
        mByName.emplace(key.name, index);
        if (key.exists) mByIdentity.emplace(key.identity, index);
    }

private:
    struct VIdentityHash {
        std::size_t operator()(const NOs::VFileIdentity& identity) const
        {
            return std::hash<std::uint64_t>()(identity.file * 0x9E3779B97F4A7C15ull ^ identity.device);
        }
    };

    std::filesystem::path mWorkingDirectory;
    std::unordered_map<std::string, std::size_t> mByName;
    std::unordered_map<NOs::VFileIdentity, std::size_t, VIdentityHash> mByIdentity;
};

// Standard input is read once, and its document has no name to place an output beside.
std::string StandardInputError(const VOptions& options)
{
    const std::size_t nStandardInput =
        static_cast<std::size_t>(std::count(options.inputs.begin(), options.inputs.end(), kStandardInput));
    if (nStandardInput > 1) return "standard input ('-') can be read only once";
    if (nStandardInput == 1 && options.output.empty() && !options.check)
        return "standard input ('-') needs -o OUTPUT";
    return std::string();
}

// The report goes where nothing else of the run is: not over an input, nor
// over an output (nor onto standard output beside the document).
std::string ReportError(const VOptions& options, const VPlan& plan, const VFileSet& inputs, const VFileSet& outputs)
{
    if (options.reportFile.empty()) return std::string();
    if (options.reportFile == kStandardOutput) {
        if (options.output == kStandardOutput && !options.check)
            return "--report - and -o - cannot both write to standard output";
        return std::string();
    }
    const VFileSet::VKey key = inputs.KeyOf(options.reportFile);
    const std::size_t input = inputs.Find(key);
    if (input != VFileSet::kNone)
        return "the report " + QuotedName(options.reportFile) + " would overwrite the input " +
               QuotedName(options.inputs[input]);
    const std::size_t output = outputs.Find(key);
    if (output != VFileSet::kNone)
        return "the report " + QuotedName(options.reportFile) + " would overwrite the output of " +
               QuotedName(InputName(plan.targets[output].input));
    return std::string();
}

} // namespace

std::string InputName(const std::string& input)
{
    return input == kStandardInput ? std::string("<stdin>") : input;
}

std::string OutputFileName(const std::string& inputPath)
{
    std::string name = FileNamePart(inputPath);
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
    plan.error = StandardInputError(options);
    if (!plan.error.empty()) return plan;
    plan.targets.reserve(options.inputs.size());
    for (const std::string& input : options.inputs) {
        VTarget target{input, options.output};
        if (target.output.empty()) {
            const std::string directory = options.outputDir.empty() ? DirectoryPart(input) : options.outputDir;
            target.output = Join(directory, OutputFileName(input));
        }
        plan.targets.push_back(target);
    }

    VFileSet inputs;
    for (std::size_t i = 0; i < options.inputs.size(); ++i)
        if (options.inputs[i] != kStandardInput) inputs.Add(inputs.KeyOf(options.inputs[i]), i);
    // Nothing is written with --check, so only the report can collide.
    VFileSet outputs;
    for (std::size_t i = 0; i < plan.targets.size() && !options.check; ++i) {
        const VTarget& target = plan.targets[i];
        if (target.output == kStandardOutput) continue;
        const VFileSet::VKey key = outputs.KeyOf(target.output);
        const std::size_t input = inputs.Find(key);
        if (input != VFileSet::kNone) {
            plan.error = "the output of " + QuotedName(InputName(target.input)) + " would overwrite the input " +
                         QuotedName(options.inputs[input]);
            break;
        }
        const std::size_t earlier = outputs.Find(key);
        if (earlier != VFileSet::kNone) {
            plan.error = QuotedName(InputName(plan.targets[earlier].input)) + " and " +
                         QuotedName(InputName(target.input)) + " would both be written to " + QuotedName(target.output);
            break;
        }
        outputs.Add(key, i);
    }
    if (plan.error.empty()) plan.error = ReportError(options, plan, inputs, outputs);
    if (!plan.error.empty()) plan.targets.clear();
    return plan;
}

} // namespace NMdx40To30
