// mdx40 compare against reading its two inputs: two generated MDX 4.0
// files of a given size that differ in 1% of their objects; the whole
// comparison (both files read, matched, the text written) is timed against
// reading both files alone. See bench/README.md, "mdx40 compare".
#include "bench/ModelGenerator.h"

#include "CompareOutput.h"
#include "Commands.h"
#include "CommandLine.h"
#include "VModelFileSource.h"
#include "VModelIndex.h"
#include "VReporter.h"

#include "RoMDX40Model/VMdx40XmlWriter.h"
#include "RoMDX40Model/VMdxReader.h"
#include "RoMDX40Model/VMdxSchema.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using NMDX40::VMdxMemberInfo;
using NMDX40::VMdxMemberKind;

struct VOptions {
    double sizeMiB = 100;
    int repetitions = 3;
    std::string directory = "bench-out";
    std::uint64_t seed = 1;
    // With 100, objects 1, 101, 201 and so on are the ones picked for a change.
    std::size_t nEvery = 100;  // one object in nEvery differs
};

// `run` takes no arguments and its result is dropped, so the lambdas passed here hand their
// results out through captured references. The steady clock keeps a change of the system time out
// of the figure.
template <class TRun>
double Seconds(TRun run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Sorts its own copy, so the caller's list keeps its order. The list must not be empty, which main
// ensures by running at least one repetition. An odd count gives the middle value, an even one the
// mean of the middle two: {3, 1, 2} gives 2, {1, 2, 4, 5} gives 3.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Ends the process when the file cannot be written, so callers go on without a check. The size
// returned is that of the file on disk, which main needs only for the small sample.
std::uint64_t Written(const NMDX40::VMdx& model, const std::string& path)
{
    if (!NMDX40::VMdx40XmlWriter().WriteFile(model, path)) {
        std::fprintf(stderr, "romdx-bench-compare: cannot write %s\n", path.c_str());
        std::exit(1);
    }
    return static_cast<std::uint64_t>(std::filesystem::file_size(path));
}

// Changes the first value of every nEvery-th object (in document order),
// through the schema: a text gets a character more (an ID so is renamed),
// a number one more. Returns how many objects were changed.
std::size_t ChangeEvery(NMDX40::VMdx& model, std::size_t nEvery)
{
    // The index is built once, before the changes. The loop only sets values of members already
    // present, so the numbering it walks by stays that of the unchanged model.
    const NMdx40Tool::VModelIndex index(model);
    std::size_t nChanged = 0;
    // Object 0 is left alone. The step must not be 0 or the loop would never end; main raises
    // `--every 0` to 1.
    for (std::uint32_t n = 1; n < index.Count(); n += static_cast<std::uint32_t>(nEvery)) {
        // The index hands out const elements, but the model came in non-const, so casting the
        // const away to change it is allowed.
        auto& element = const_cast<NMDX40::VMdxElement&>(*index.At(n).pElement);
        for (const VMdxMemberInfo& member : NMDX40::VMdxSchema::Instance().Of(element.GetMdxTag()).members) {
            // Absent members are passed over, so a change alters a value the old file has instead
            // of adding a new one.
            if (!member.IsPresent(element)) continue;
            bool changed = true;
            switch (member.kind) {
            case VMdxMemberKind::Text: member.pSetText(element, std::wstring(member.pGetText(element)) + L"~"); break;
            case VMdxMemberKind::UInt: member.pSetUInt(element, member.pGetUInt(element) + 1); break;
            case VMdxMemberKind::Int: member.pSetInt(element, member.pGetInt(element) + 1); break;
            case VMdxMemberKind::Double: member.pSetDouble(element, member.pGetDouble(element) + 1); break;
            // Wraps round so that the value stays within the enumeration: of 3 values, 2 becomes
            // 0.
            case VMdxMemberKind::Enum: member.pSetUInt(element, (member.pGetUInt(element) + 1) % member.pEnum->nCount); break;
            // Kinds without a plain value of their own are not changed here, and the search goes
            // on with the object's next member.
            default: changed = false; break;
            }
            // One change per object: this break leaves the member loop, where those above leave
            // only the switch. An object with no present value of these kinds is not counted, so
            // the total can fall below one in nEvery.
            if (changed) {
                ++nChanged;
                break;
            }
        }
    }
    return nChanged;
}

// Exit code 2 keeps a wrong command line apart from a failed run, which ends with 1.
int Usage()
{
    std::fputs("usage: romdx-bench-compare [--mib N] [--reps N] [--dir DIR] [--seed N] [--every N]\n"
               "  --mib    size of each MDX 4.0 file (default 100)\n"
               "  --every  one object in N differs (default 100: 1%)\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    VOptions options;
    // Each option takes the argument after it by moving `i` on. An option at the very end without
    // its value falls through to the usage text, just as an unknown name does.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--mib" && hasValue) options.sizeMiB = std::atof(argv[++i]);
        else if (argument == "--reps" && hasValue) options.repetitions = std::max(1, std::atoi(argv[++i]));
        else if (argument == "--dir" && hasValue) options.directory = argv[++i];
        else if (argument == "--seed" && hasValue) options.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (argument == "--every" && hasValue) options.nEvery = std::max<std::size_t>(1, std::strtoull(argv[++i], nullptr, 10));
        else return Usage();
    }
    std::filesystem::create_directories(options.directory);
    const std::string oldPath = options.directory + "/compare-old.mdx40.xml";
    const std::string newPath = options.directory + "/compare-new.mdx40.xml";
    const std::string outPath = options.directory + "/compare-out.txt";

    // Units for the size, from a small model's bytes per unit.
    const std::size_t nSample = 256;
    // The sample goes to oldPath only to be measured; the full-size old model overwrites it below.
    const double bytesPerUnit =
        static_cast<double>(Written(*NBench::BuildModel(NBench::VModelShape{nSample, options.seed}), oldPath)) / nSample;
    // Adding 0.5 before the cut to an integer rounds to the nearest unit. If 256 units took
    // 4,608,000 bytes, a unit would be 18,000 bytes, and 100 MiB (104,857,600 bytes) would give
    // 5825.4, so 5825 units.
    const std::size_t nUnits = static_cast<std::size_t>(options.sizeMiB * 1024 * 1024 / bytesPerUnit + 0.5);
    std::size_t nObjects = 0, nChanged = 0;
    {
        // The block frees this model before any timing starts, so it does not take up memory
        // during the measured reads.
        auto pModel = NBench::BuildModel(NBench::VModelShape{nUnits, options.seed});
        nObjects = NMdx40Tool::VModelIndex(*pModel).Count();
        Written(*pModel, oldPath);
        // The same model is changed in place, so the old file has to be written before this and
        // the new one after it. The two files then differ in the changed values alone.
        nChanged = ChangeEvery(*pModel, options.nEvery);
        Written(*pModel, newPath);
    }
    const double oldMiB = static_cast<double>(std::filesystem::file_size(oldPath)) / (1024 * 1024);
    const double newMiB = static_cast<double>(std::filesystem::file_size(newPath)) / (1024 * 1024);
    std::printf("%zu units, %zu objects per file, %zu changed (one in %zu); files %.1f and %.1f MiB\n", nUnits, nObjects,
                nChanged, options.nEvery, oldMiB, newMiB);

    NMdx40Tool::VToolOptions toolOptions;
    toolOptions.command = NMdx40Tool::VCommand::Compare;
    toolOptions.files = {oldPath, newPath};
    const NMDX40::VMdxReader reader;
    std::vector<double> reads, parallelReads, compares;
    int exitCode = 0;
    for (int r = 0; r < options.repetitions; ++r) {
        // Reading alone: both files, models released after the clock stops.
        {
            NMDX40::VMdxReadResult first, second;
            reads.push_back(Seconds([&] {
                first = reader.ReadFile(oldPath);
                second = reader.ReadFile(newPath);
            }));
            // A rejected file would be given up early and its time would say nothing about
            // reading, so the run ends here.
            if (!first.pModel || !second.pModel) {
                std::fputs("romdx-bench-compare: the reader rejects a generated file\n", stderr);
                return 1;
            }
        }
        // The same two reads at once, as compare does them.
        {
            NMDX40::VMdxReadResult first, second;
            // Starting and joining the thread are both inside the timed part, so the figure is
            // roughly that of the slower read. Each thread fills a result of its own.
            parallelReads.push_back(Seconds([&] {
                std::thread other([&] { first = reader.ReadFile(oldPath); });
                second = reader.ReadFile(newPath);
                other.join();
            }));
        }
        // What `mdx40 compare OLD NEW >FILE` does, in this process.
        // The program hands its models to the system at exit; here they are freed after the clock stops.
        NMdx40Tool::VModels kept;
        // The stream lives inside the timed lambda, so flushing and closing the output count as
        // part of the comparison. Each repetition overwrites exitCode, and the last one is checked
        // after the loops.
        compares.push_back(Seconds([&] {
            std::ofstream out(outPath, std::ios::binary);
            NTools::VReporter reporter(std::cerr, false, false);
            NTools::VModelFileSource source;
            exitCode = NMdx40Tool::RunCompare(toolOptions, source, reporter, out, &kept);
        }));
    }
    // Where the time beyond reading goes, in one more run of the same steps.
    double indexSeconds = 0, matchSeconds = 0, outputSeconds = 0, releaseSeconds = 0;
    {
        // These reads are not timed; they only supply the models for the steps below.
        NMDX40::VMdxReadResult first = reader.ReadFile(oldPath), second = reader.ReadFile(newPath);
        // Held by pointer so that the indexes outlive the lambda that builds them and can be
        // released in a timed step of their own.
        std::unique_ptr<NMdx40Tool::VModelIndex> pOldIndex, pNewIndex;
        indexSeconds = Seconds([&] {
            pOldIndex = std::make_unique<NMdx40Tool::VModelIndex>(*first.pModel);
            pNewIndex = std::make_unique<NMdx40Tool::VModelIndex>(*second.pModel);
        });
        NMdx40Tool::VComparison comparison;
        matchSeconds = Seconds([&] { comparison = NMdx40Tool::Compare(*pOldIndex, *pNewIndex, NMdx40Tool::VCompareOptions()); });
        // Truncates and rewrites outPath, so the last line and the size reported at the end come
        // from this run's text.
        outputSeconds = Seconds([&] {
            std::ofstream out(outPath, std::ios::binary);
            NMdx40Tool::WriteComparisonText(out, NMdx40Tool::VComparedFiles{oldPath, newPath, *pOldIndex, *pNewIndex}, comparison);
        });
        // The indexes go before the models whose elements they point to.
        releaseSeconds = Seconds([&] {
            pOldIndex.reset();
            pNewIndex.reset();
            first.pModel.reset();
            second.pModel.reset();
        });
    }
    // The new file holds changed values, so any other code means that the comparison failed or
    // found nothing, and its times are not reported.
    if (exitCode != NMdx40Tool::kExitDifferent) {
        std::fprintf(stderr, "romdx-bench-compare: compare ended with %d, expected 1\n", exitCode);
        return 1;
    }
    // Keeps just the last line of the text, which is printed with the figures.
    std::ifstream out(outPath);
    std::string line, last;
    while (std::getline(out, line)) last = line;
    const double read = Median(reads), parallelRead = Median(parallelReads), compare = Median(compares);
    std::printf("medians of %d runs\n", options.repetitions);
    std::printf("read both files, one after the other  %.3f s\n", read);
    std::printf("read both files at once               %.3f s\n", parallelRead);
    // With 2 s for reading one after the other, 1.2 s at once and 3 s for compare, this prints
    // 1.50x and 2.50x. The goal is only printed: missing it does not change the exit code.
    std::printf("mdx40 compare                         %.3f s = %.2fx reading one after the other, %.2fx reading at once"
                " (goal: under 3x)\n", compare, compare / read, compare / parallelRead);
    std::printf("  one run's steps on one thread       index both %.3f s, match and compare %.3f s, text %.3f s;"
                " freeing both models %.3f s (the program leaves that to the system)\n",
                indexSeconds, matchSeconds, outputSeconds, releaseSeconds);
    std::printf("  output            %s (%.1f MiB)\n", last.c_str(),
                static_cast<double>(std::filesystem::file_size(outPath)) / (1024 * 1024));
    return 0;
}
