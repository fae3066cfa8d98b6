/*
 * Measures reading and converting XML model files against pugixml, with each measured run in a
 * process of its own so that memory left by one run cannot blur the next. MeasureReader starts the
 * program again through RunChild; the child ends up in RunChildMode, which takes the times and
 * leaves them in a small text file for the parent. RunConverterBench grows an example file to each
 * wanted size and times whole processes from the outside with RunProcess. Both depend on the
 * program handing the child command lines on to RunChildMode.
 */
#include "bench/ReaderBench.h"

#include "bench/BenchStats.h"
#include "bench/ProcessMemory.h"

#include "RoMDX40Model/VMdx40XmlWriter.h"
#include "RoMDX40Model/VMdxReader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#if defined(__linux__)
#  include <fcntl.h>
#  include <sys/resource.h>
#  include <sys/wait.h>
#  include <unistd.h>
#endif

namespace NBench {

namespace {

constexpr double kMiB = 1024.0 * 1024.0;

// Takes a copy because it has to sort. An even count gives the mean of the two middle values: 1,
// 3, 2, 10 sorts to 1, 2, 3, 10 and yields 2.5. No values yield 0.
double Median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The steady clock cannot be set back, so a change of the system time during a run does not
// distort the result.
template <class TRun>
double Seconds(TRun run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// An unreadable file counts as 0 bytes; RunChildMode tests for that before it divides by the size.
double FileBytes(const std::string& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<double>(size);
}

// One value per line, in the order ReadNumbers expects them. Six decimals keep times to the
// microsecond.
bool WriteNumbers(const char* pPath, const std::vector<double>& values)
{
    std::FILE* pFile = std::fopen(pPath, "w");
    if (!pFile) return false;
    for (double value : values) std::fprintf(pFile, "%.6f\n", value);
    return std::fclose(pFile) == 0;
}

bool ReadNumbers(const std::string& path, std::vector<double>& values, std::size_t nValues)
{
    std::FILE* pFile = std::fopen(path.c_str(), "r");
    if (!pFile) return false;
    // The vector is reused between runs, so old values are cleared first. The loop stops at the
    // first number that is absent or malformed, and the caller then gets false.
    values.assign(nValues, 0);
    bool ok = true;
    for (std::size_t i = 0; i < nValues && ok; ++i) ok = std::fscanf(pFile, "%lf", &values[i]) == 1;
    std::fclose(pFile);
    return ok;
}

// Keeps a path with spaces together as one argument of the command line that RunChild hands to the
// shell.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Runs a child mode of pSelf and reads its numbers.
bool RunChild(const char* pSelf, const std::string& mode, const std::string& arguments, const std::string& resultPath,
              std::vector<double>& values, std::size_t nValues)
{
    // A result file left by an earlier run must go first, or its numbers could pass for those of
    // this child.
    std::remove(resultPath.c_str());
    // `arguments` goes in as it stands, so callers quote their paths themselves; the result path
    // comes last, where RunChildMode looks for it as argv[3].
    const std::string command = Quoted(pSelf) + " " + mode + " " + arguments + " " + Quoted(resultPath);
    if (std::system(command.c_str()) != 0) return false;
    return ReadNumbers(resultPath, values, nValues);
}

} // namespace

// The writer can fail by returning false or by throwing; both end as false with the reason in
// `note`, which stays untouched on success.
bool WriteMdx40File(const NMDX40::VMdx& model, const std::string& path, std::string& note)
{
    try {
        if (!NMDX40::VMdx40XmlWriter().WriteFile(model, path)) {
            note = "the MDX 4.0 file could not be written";
            return false;
        }
    } catch (const std::exception& error) {
        note = std::string("the model cannot be written as MDX 4.0: ") + error.what();
        return false;
    }
    return true;
}

// Needs at least argv[1]. The return value is the exit code of the child: 0 for success, 2 for an
// unknown mode or a wrong argument count, 3 when the input gives no document, 4 when the output
// cannot be written. RunChild and RunProcess treat every code but 0 as a failed run.
int RunChildMode(int argc, char** argv)
{
    const std::string mode = argv[1];
    if ((mode == "--child-reader" || mode == "--child-pugixml") && argc == 4) {
        const std::string path = argv[2];
        const double bytes = FileBytes(path);
        // The baseline must be taken before the load, since it is subtracted from the peak. With 5
        // MiB before, a peak of 45 MiB and a 10 MiB file, the figure is (45 - 5) / 10 = 4 bytes of
        // memory per input byte.
        const double before = static_cast<double>(ResidentBytes());
        ResetPeakResident();
        double readSeconds = 0;
        double destroySeconds = 0;
        if (mode == "--child-reader") {
            const NMDX40::VMdxReader reader;
            NMDX40::VMdxReadResult result;
            readSeconds = Seconds([&] { result = reader.ReadFile(path); });
            if (!result.pModel) return 3;
            destroySeconds = Seconds([&] { result.pModel.reset(); });
        } else {
            // Held by pointer so that reset() can time the destruction apart from the load.
            auto pDocument = std::make_unique<pugi::xml_document>();
            readSeconds = Seconds([&] { pDocument->load_file(path.c_str()); });
            if (!pDocument->first_child()) return 3;
            destroySeconds = Seconds([&] { pDocument.reset(); });
        }
        // Reading the peak after the destruction is fine: a high-water mark does not fall when
        // memory is released.
        const double peak = static_cast<double>(PeakResidentBytes());
        return WriteNumbers(argv[3], {readSeconds, destroySeconds, bytes > 0 ? (peak - before) / bytes : 0}) ? 0 : 4;
    }
    if (mode == "--child-pugixml-copy" && argc == 4) {
        // What the converter does, as pugixml does it: load the file, save it again.
        pugi::xml_document document;
        // pugixml's default flags drop comments, processing instructions and the declaration; the
        // extra flags carry them over to the saved copy.
        if (!document.load_file(argv[2], pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_declaration))
            return 3;
        return document.save_file(argv[3], "  ") ? 0 : 4;
    }
    return 2;
}

// Reader and pugixml take turns within each round, so a slow phase of the machine touches both.
// `available` is set only after all rounds succeed; the first failure returns with a note and
// without medians.
VReaderFigures MeasureReader(const char* pSelf, const std::string& path, const std::string& directory, int nRuns)
{
    VReaderFigures figures;
    figures.fileBytes = FileBytes(path);
    const std::string resultPath = directory + "/reader.txt";
    std::vector<double> ours, oursDestroy, oursPeak, peer, peerDestroy, peerPeak, values;
    for (int r = 0; r < nRuns; ++r) {
        if (!RunChild(pSelf, "--child-reader", Quoted(path), resultPath, values, 3)) {
            figures.note = "the reader rejects the file";
            return figures;
        }
        ours.push_back(values[0]);
        oursDestroy.push_back(values[1]);
        oursPeak.push_back(values[2]);
        if (!RunChild(pSelf, "--child-pugixml", Quoted(path), resultPath, values, 3)) {
            figures.note = "pugixml rejects the file";
            return figures;
        }
        peer.push_back(values[0]);
        peerDestroy.push_back(values[1]);
        peerPeak.push_back(values[2]);
    }
    figures.available = true;
    figures.readerSeconds = Median(ours);
    figures.destroySeconds = Median(oursDestroy);
    figures.readerPeakPerByte = Median(oursPeak);
    figures.pugixmlSeconds = Median(peer);
    figures.pugixmlDestroySeconds = Median(peerDestroy);
    figures.pugixmlPeakPerByte = Median(peerPeak);
    return figures;
}

namespace {

// The DID block again, with every ID it defines (and every quoted value that
// names one of them) given the suffix _N, so that the copies stay distinct.
std::string CopyOfBlock(const std::string& block, const std::set<std::string>& ids, std::size_t nCopy)
{
    std::string copy;
    copy.reserve(block.size() + 256);
    std::size_t position = 0;
    while (true) {
        const std::size_t open = block.find('"', position);
        if (open == std::string::npos) break;
        const std::size_t close = block.find('"', open + 1);
        if (close == std::string::npos) break;
        // Copies up to but not including the closing quote, so the suffix lands inside the value.
        // With A among the IDs and copy 1, ID="A" becomes ID="A_1", while a value that is no ID
        // passes unchanged.
        copy.append(block, position, close - position);
        if (ids.count(block.substr(open + 1, close - open - 1))) copy += "_" + std::to_string(nCopy);
        copy += '"';
        position = close + 1;
    }
    copy.append(block, position, std::string::npos);
    return copy;
}

// The example with its DIDs repeated until the file has about nBytes.
bool MakeConverterInput(const std::string& example, double nBytes, const std::string& path)
{
    std::ifstream in(example, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t first = text.find("<DID ");
    const std::string closing = "</DID>";
    const std::size_t last = text.rfind(closing);
    if (first == std::string::npos || last == std::string::npos || last < first) return false;
    std::size_t lineStart = text.rfind('\n', first);
    lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
    const std::size_t blockEnd = last + closing.size() + 1;  // with its line end
    const std::string block = text.substr(lineStart, blockEnd - lineStart);
    std::set<std::string> ids;
    // The leading space keeps out attributes whose names merely end in ID. The pattern is five
    // characters long, hence the step of 5 to the start of the value.
    for (std::size_t at = block.find(" ID=\""); at != std::string::npos; at = block.find(" ID=\"", at + 1)) {
        const std::size_t start = at + 5;
        ids.insert(block.substr(start, block.find('"', start) - start));
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Everything up to the end of the last DID goes out once unchanged, so the original IDs stay
    // as they are; the suffixed copies follow, then the rest of the file.
    out.write(text.data(), static_cast<std::streamsize>(blockEnd));
    double written = static_cast<double>(text.size());
    // `written` starts with the whole example, its tail included. For a 1000-byte example, a
    // 300-byte block, copies of 310 bytes and a target of 2000, it runs 1000, 1310, 1620, 1930 and
    // stops after three copies. A target below the example's size adds none.
    for (std::size_t nCopy = 1; written + static_cast<double>(block.size()) <= nBytes; ++nCopy) {
        const std::string copy = CopyOfBlock(block, ids, nCopy);
        out.write(copy.data(), static_cast<std::streamsize>(copy.size()));
        written += static_cast<double>(copy.size());
    }
    out.write(text.data() + blockEnd, static_cast<std::streamsize>(text.size() - blockEnd));
    return static_cast<bool>(out);
}

// `ok` stays false unless the child was started, waited for and exited with 0. Outside Linux
// nothing is started, so RunConverterBench stops at its first round.
struct VProcessRun {
    bool ok = false;
    double seconds = 0;
    double peakBytes = 0;
};

// One child process with its wall time and its own peak resident memory.
VProcessRun RunProcess(const std::vector<std::string>& arguments)
{
    VProcessRun run;
#if defined(__linux__)
    // execv wants a null-terminated array of pointers. These point into `arguments`, which must
    // stay unchanged until the child has called execv.
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child < 0) return run;
    // If execv fails, the child leaves through _exit so that output still buffered from the parent
    // is not printed a second time; the code 127 then makes the run count as failed.
    if (child == 0) {
        // Its messages would only flood the table; the exit code tells success.
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    // wait4 reports the usage of this one child, whereas getrusage for children would give the
    // largest peak of all children waited for so far.
    if (::wait4(child, &status, 0, &usage) != child) return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Linux gives ru_maxrss in KiB, so 2048 becomes 2097152 bytes.
    run.peakBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
#else
    (void)arguments;
#endif
    return run;
}

} // namespace

// Returns 1 at the first size whose input cannot be made or whose run fails; results of earlier
// sizes are already printed by then.
int RunConverterBench(const char* pSelf, const std::string& converter, const std::string& example,
                      const std::vector<double>& sizesMiB, const std::string& directory, int nRuns)
{
    const std::string self = std::filesystem::absolute(pSelf).string();
    std::printf("converter %s on %s with its DIDs repeated; %d runs each, new output files;\n"
                "each run: the converter, the converter with --no-sync, pugixml's load and save (no flush), in turn\n",
                converter.c_str(), example.c_str(), nRuns);
    for (double sizeMiB : sizesMiB) {
        const std::string input = directory + "/converter-input.mdx40.xml";
        if (!MakeConverterInput(example, sizeMiB * kMiB, input)) {
            std::printf("  %s holds no DID to repeat\n", example.c_str());
            return 1;
        }
        const double inputBytes = FileBytes(input);
        const std::string ourOutput = directory + "/converter-output.mdx30.xml";
        const std::string peerOutput = directory + "/converter-pugixml.xml";
        std::vector<double> ours, oursPeak, unsynced, peer, peerPeak;
        for (int r = 0; r < nRuns; ++r) {
            std::remove(ourOutput.c_str());
            const VProcessRun our = RunProcess({converter, input, "-o", ourOutput, "--quiet"});
            // Both converter runs share one output path, so it is cleared between them to let the
            // second also start on a new file.
            std::remove(ourOutput.c_str());
            const VProcessRun noSync = RunProcess({converter, input, "-o", ourOutput, "--quiet", "--no-sync"});
            std::remove(peerOutput.c_str());
            const VProcessRun other = RunProcess({self, "--child-pugixml-copy", input, peerOutput});
            if (!our.ok || !noSync.ok || !other.ok) {
                std::printf("  %9.1f MiB: a run failed (converter %s, --no-sync %s, pugixml %s)\n", inputBytes / kMiB,
                            our.ok ? "ok" : "failed", noSync.ok ? "ok" : "failed", other.ok ? "ok" : "failed");
                return 1;
            }
            // Values are stored only once all three runs succeeded, so index r means the same
            // round in every vector, as the pairwise ratios need.
            ours.push_back(our.seconds);
            oursPeak.push_back(our.peakBytes);
            unsynced.push_back(noSync.seconds);
            peer.push_back(other.seconds);
            peerPeak.push_back(other.peakBytes);
        }
        std::remove(ourOutput.c_str());
        std::remove(peerOutput.c_str());
        auto times = [](const char* pName, const std::vector<double>& seconds) {
            std::printf("    %-28s %8.3f s (%.3f to %.3f)\n", pName, MedianOf(seconds), MinOf(seconds), MaxOf(seconds));
        };
        std::printf("  %.1f MiB input:\n", inputBytes / kMiB);
        times("converter", ours);
        times("converter --no-sync", unsynced);
        times("pugixml load + save", peer);
        std::printf("    converter / pugixml, pair by pair: ");
        PrintRatio(PairRatios(ours, peer));
        // The two ratios can differ. Times of 2 and 4 s against 1 and 4 s give pairs of 2 and 1,
        // but medians of 3 and 2.5 and thus 1.20x.
        std::printf("; ratio of the medians %.2fx\n    converter --no-sync / pugixml:     ", Median(ours) / Median(peer));
        PrintRatio(PairRatios(unsynced, peer));
        // These peaks cover the whole process, program code and libraries included, unlike those
        // of MeasureReader, which have the baseline taken off.
        std::printf("\n    peak resident memory per input byte: converter %.2f, pugixml %.2f\n",
                    Median(oursPeak) / inputBytes, Median(peerPeak) / inputBytes);
    }
    return 0;
}

} // namespace NBench
