#include "OutputPlan.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <system_error>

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

// One spelling per file, so "out/./a.xml" and "out/a.xml" compare equal.
std::string Normalised(const std::string& path)
{
    std::string unified = path;
    std::replace(unified.begin(), unified.end(), '\\', '/');
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::u8path(unified), error);
    if (error) absolute = std::filesystem::u8path(unified);
    return absolute.lexically_normal().u8string();
}

bool SameFile(const std::string& a, const std::string& b)
{
    if (Normalised(a) == Normalised(b)) return true;
    // Links and case-insensitive file systems: ask the file system when both exist.
    std::error_code error;
    return std::filesystem::equivalent(std::filesystem::u8path(a), std::filesystem::u8path(b), error) && !error;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

} // namespace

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
    for (const std::string& input : options.inputs) {
        VTarget target{input, options.output};
        if (target.output.empty()) {
            const std::string directory = options.outputDir.empty() ? DirectoryPart(input) : options.outputDir;
            target.output = Join(directory, OutputFileName(input));
        }
        plan.targets.push_back(target);
    }
    if (options.check) return plan;  // nothing is written, so nothing can collide

    std::map<std::string, const VTarget*> byOutput;
    for (const VTarget& target : plan.targets) {
        if (target.output == kStandardOutput) continue;
        for (const std::string& input : options.inputs) {
            if (SameFile(target.output, input)) {
                plan.error = "the output of " + Quoted(target.input) + " would overwrite the input " + Quoted(input);
                plan.targets.clear();
                return plan;
            }
        }
        const auto inserted = byOutput.emplace(Normalised(target.output), &target);
        if (!inserted.second) {
            plan.error = Quoted(inserted.first->second->input) + " and " + Quoted(target.input) +
                         " would both be written to " + Quoted(target.output);
            plan.targets.clear();
            return plan;
        }
    }
    return plan;
}

} // namespace NMdx40To30
