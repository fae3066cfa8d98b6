// Benchmarks of the writer and the reader against pugixml and against the
// floor of plain write calls, on synthetic ECU models of a given output size,
// and of the converter against pugixml loading and saving the same file.
// Medians of repeated runs; see bench/README.md.
#include "bench/DurableBench.h"
#include "bench/ModelGenerator.h"
#include "bench/ProcessMemory.h"
#include "bench/ReaderBench.h"

#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "RoMDX30Writer/WriteDocument.h"
#include "RoMDX40Model/VMdxReader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using NBench::VModelShape;

// Targets on the command line and rates in the printed rows use MiB of 1,048,576 bytes; the
// measurements themselves are kept in bytes and divided by this when they are printed.
constexpr double kMiB = 1024.0 * 1024.0;
// The floor writes in pieces of this size: one write call of a whole large
// buffer is several times slower than many of a moderate size.
constexpr std::size_t kFloorPieceBytes = 1u << 20;

// Filled once by main and then handed on by const reference. Some defaults depend on the mode:
// without --sizes, main replaces sizesMiB for the converter, durable and memory-only runs, and the
// thread run takes a size of its own.
struct VOptions {
    std::vector<double> sizesMiB{1, 32, 256};
    int repetitions = 0;  // 0: by size
    // main creates this directory before the first write. Apart from the documents it also holds
    // the small text file through which the memory child returns its numbers.
    std::string directory = "bench-out";
    bool memory = true;
    bool oursOnly = false;  // for profiling: only our Write
    bool readBack = false;  // with oursOnly: from the model read back from its MDX 4.0 file
    bool reader = true;
    // Passed on to the memory child together with the unit count, so that the child builds its
    // model from the same two inputs as this process.
    std::uint64_t seed = 1;
    std::string converter;  // the converter to measure, when given
    std::string example;    // its input is this file with its DIDs repeated
    bool durable = false;     // Write against pugixml's save with the same flushes, and both without
    std::vector<int> threads; // writes on that many threads at once, against one
    int writesPerThread = 4;
    bool memoryOnly = false;  // only the peak memory of a first Write, in its three ways
};

std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// Gives 0 for a file that is missing or cannot be queried, the same as for an empty one.
// TimeWrites relies on this to see that there is nothing to overwrite yet, and RunMemoryChild to
// see that no document came out.
std::uint64_t FileSize(const std::string& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<std::uint64_t>(size);
}

// A file that cannot be opened gives an empty string, which MeasureReadBack then sees as a
// document that differs.
std::string ReadWholeFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Creates and destroys a writer on each call, so every time taken around this function includes
// the setup of the writer, as it would for a host that writes one file.
bool WriteModel(NMDX40::VMdx& model, const std::string& path)
{
    // Write moves the root comment to the file head and removes it from the
    // model: put it back so every run writes the same document.
    const std::wstring comment = model.GetComment();
    const std::wstring widePath = Widen(path);
    NRoMDX30Writer::IRoMDX30Writer* pWriter = CreateRoMDX30Writer();
    const NRoMDX30Writer::WriteResult result = pWriter->Write(model, widePath.c_str(), NRoMDX30Writer::LayoutIndented);
    DestroyRoMDX30Writer(pWriter);
    // Done before the result is looked at, so that the model has its comment again after a failed
    // write too.
    model.SetComment(comment);
    return result == NRoMDX30Writer::DocumentWritten;
}

// Uses the steady clock, which does not jump when the system time is set. The call through
// std::function happens once per measurement, outside of what the run itself does.
double Seconds(const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Takes the values by copy because it sorts them, and callers such as MeasureMemory use the same
// vector again afterwards. {3, 1, 2} gives 2, {4, 1, 2, 3} gives (2 + 3) / 2 = 2.5, and an empty
// list gives 0, which PrintRow reads as "no such measurement".
double Median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The floor: the final bytes of the document, in memory, put into a file with
// plain unbuffered write calls.
bool WriteFloor(const std::string& path, const std::string& bytes)
{
    std::FILE* pFile = std::fopen(path.c_str(), "wb");
    if (!pFile) return false;
    // Has to come before the first write on the stream. Without it the C library could collect or
    // split the pieces, and the floor would measure its buffer as well.
    std::setvbuf(pFile, nullptr, _IONBF, 0);
    bool ok = true;
    // A document of 2.5 MiB goes out as pieces of 1, 1 and 0.5 MiB. An empty one skips the loop
    // and leaves an empty file; a short write ends the loop through ok.
    for (std::size_t offset = 0; offset < bytes.size() && ok; offset += kFloorPieceBytes) {
        const std::size_t n = std::min(kFloorPieceBytes, bytes.size() - offset);
        ok = std::fwrite(bytes.data() + offset, 1, n, pFile) == n;
    }
    // fclose stands on the left of && so that the file is closed even after a failed write.
    return std::fclose(pFile) == 0 && ok;
}

// Output bytes of Write for a model of n units.
std::uint64_t OutputOf(std::size_t nUnits, const VOptions& options)
{
    // Gives 0 when the write fails. If both calibration documents fail, the slope becomes 0 and
    // main stops before anything is divided by it.
    auto pModel = NBench::BuildModel(VModelShape{nUnits, options.seed});
    const std::string path = options.directory + "/calibrate.xml";
    if (!WriteModel(*pModel, path)) return 0;
    return FileSize(path);
}

// A straight line through two measured documents: the output size is taken as fixedBytes plus
// bytesPerUnit for each unit. UnitsFor inverts it and needs a bytesPerUnit above 0, which main
// checks before the first call.
struct VCalibration {
    double bytesPerUnit = 0;
    double fixedBytes = 0;
    std::size_t UnitsFor(double bytes) const
    {
        // With 1000 bytes per unit and 2000 fixed bytes, a target of 1 MiB gives (1048576 - 2000)
        // / 1000 = 1046.58, rounded to 1047 units. A target below the fixed part would give a
        // negative count, so the result is held at 1 or more; the test comes before the cast
        // because a negative double does not convert to an unsigned type.
        const double units = (bytes - fixedBytes) / bytesPerUnit;
        return units < 1 ? 1 : static_cast<std::size_t>(units + 0.5);
    }
};

VCalibration Calibrate(const VOptions& options)
{
    // Both sizes are small so that calibration is quick, and far enough apart for the difference
    // to give the slope. They use the seed of the later runs.
    const std::uint64_t small = OutputOf(128, options);
    const std::uint64_t large = OutputOf(512, options);
    VCalibration calibration;
    // 384 is 512 - 128, so it has to change with the two unit counts above. Outputs of 130,000 and
    // 514,000 bytes give 384,000 / 384 = 1000 bytes per unit and 130,000 - 128,000 = 2000 fixed
    // bytes. The conversion to double comes before the subtraction, so a smaller second document
    // gives a negative slope instead of a huge unsigned number.
    calibration.bytesPerUnit = (static_cast<double>(large) - static_cast<double>(small)) / 384.0;
    calibration.fixedBytes = static_cast<double>(small) - 128.0 * calibration.bytesPerUnit;
    return calibration;
}

// Runs this program again with `arguments` and reads the numbers it leaves in
// resultPath: every measurement of a first run happens in a fresh process,
// on a heap nothing else has touched.
bool RunChild(const char* pSelf, const std::string& arguments, const std::string& resultPath, std::vector<double>& values,
              std::size_t nValues)
{
    // Removes the result of an earlier child first. Otherwise a child that ended without writing
    // its own would leave old numbers to be read as new ones.
    std::remove(resultPath.c_str());
    const std::string command = std::string("\"") + pSelf + "\" " + arguments;
    // Blocks until the child has ended, so the children run one at a time and do not disturb each
    // other's times. A nonzero exit code counts as no result, whatever the code is.
    if (std::system(command.c_str()) != 0) return false;
    std::FILE* pResult = std::fopen(resultPath.c_str(), "r");
    if (!pResult) return false;
    // Gives the vector its full size before fscanf writes through pointers to its elements. On a
    // short file the loop stops at the first number it cannot read, and the caller has to drop the
    // values because of the false result.
    values.assign(nValues, 0);
    bool ok = true;
    for (std::size_t i = 0; i < nValues && ok; ++i) ok = std::fscanf(pResult, "%lf", &values[i]) == 1;
    std::fclose(pResult);
    return ok;
}

// The counterpart of RunChild: one number per line, read back by position. Six decimals keep the
// ratios, which are often far below 1, precise enough for the four decimals that RunMemoryOnly
// prints.
bool WriteResults(const std::string& resultPath, const std::vector<double>& values)
{
    std::FILE* pResult = std::fopen(resultPath.c_str(), "w");
    if (!pResult) return false;
    for (double value : values) std::fprintf(pResult, "%.6f\n", value);
    // Buffered output may reach the file only on closing, so a full disk can show up here first.
    return std::fclose(pResult) == 0;
}

// How the memory child writes its one document.
enum class VMemoryWay {
    Streamed,     // Write into a new file in a directory that exists: each full piece to the file as it fills
    Collected,    // Write into a directory still to be made: the document collected whole first
    DiscardSink,  // WriteDocument into a sink that drops the bytes
};

// These names are also what MeasureMemory puts on the child's command line and what ParseMemoryWay
// compares against, so both directions stay in step by using this one function.
const char* MemoryWayName(VMemoryWay way)
{
    return way == VMemoryWay::Collected ? "collected" : way == VMemoryWay::DiscardSink ? "sink" : "streamed";
}

// Leaves way untouched when no name matches. A new enumerator has to be added to this list as well
// as to MemoryWayName, or the child refuses it.
bool ParseMemoryWay(const std::string& name, VMemoryWay& way)
{
    for (VMemoryWay candidate : {VMemoryWay::Streamed, VMemoryWay::Collected, VMemoryWay::DiscardSink})
        if (name == MemoryWayName(candidate)) {
            way = candidate;
            return true;
        }
    return false;
}

// Only counts, so that nothing but the model walk and the writer's own buffers adds to the
// resident memory. The count stands in for the file size, as there is no file to ask.
class VCountingSink final : public NRoMDX30Writer::IByteSink {
public:
    bool Write(const char*, std::size_t nBytes) override
    {
        mnBytes += nBytes;
        return true;
    }
    std::uint64_t mnBytes = 0;
};

// Peak resident memory of one first Write, beyond what the model took, and
// its time, in a fresh process; the file is new (in a directory that is
// still to be made for the collected way).
int RunMemoryChild(std::size_t nUnits, const VOptions& options, VMemoryWay way, const std::string& resultPath)
{
    auto pModel = NBench::BuildModel(VModelShape{nUnits, options.seed});
    // For the collected way the directory itself must be absent, not just the file. It is
    // therefore removed before the run and again after it, and the overload with an error code
    // keeps an absent directory from throwing.
    const std::string newDirectory = options.directory + "/memory-new";
    std::error_code error;
    std::filesystem::remove_all(newDirectory, error);
    const std::string path = way == VMemoryWay::Collected ? newDirectory + "/memory.xml" : options.directory + "/memory.xml";
    std::remove(path.c_str());
    VCountingSink sink;
    // Taken after the model is built, so the model's own memory is subtracted from both later
    // readings.
    const std::uint64_t before = NBench::ResidentBytes();
    // Building the model may have peaked above what it holds now. Without the reset that older
    // peak would be reported as if the write had caused it. Where the peak cannot be reset, the
    // nonzero exit makes the parent report the memory as not measurable.
    if (!NBench::ResetPeakResident()) return 2;
    const double seconds = Seconds([&] {
        if (way == VMemoryWay::DiscardSink)
            NRoMDX30Writer::WriteDocument(*pModel, sink, NRoMDX30Writer::LayoutIndented);
        else
            WriteModel(*pModel, path);
    });
    // Read before the file size is queried and the results are written, so that those steps do not
    // add to the figures.
    const double peak = static_cast<double>(NBench::PeakResidentBytes());
    const double after = static_cast<double>(NBench::ResidentBytes());
    const double bytes = way == VMemoryWay::DiscardSink ? static_cast<double>(sink.mnBytes) : static_cast<double>(FileSize(path));
    std::remove(path.c_str());
    std::filesystem::remove_all(newDirectory, error);
    // Also guards the divisions below: a write that failed and left no bytes ends here.
    if (bytes <= 0) return 4;
    // The order is fixed, since MeasureMemory takes these by index: peak, still held, seconds,
    // bytes. With 500 MiB resident before the write, a peak of 508 MiB and a document of 256 MiB,
    // the first value is 8 / 256 = 0.03125 bytes per output byte.
    return WriteResults(resultPath, {(peak - before) / bytes, (after - before) / bytes, seconds, bytes}) ? 0 : 4;
}

// A negative peakPerByte marks a measurement that did not succeed. RunSize and RunMemoryOnly test
// for it before they print the other fields.
struct VMemoryFigures {
    double peakPerByte = -1;
    double retainedPerByte = -1;
    double firstSeconds = 0;  // that first Write's time: what a host that writes one file sees
    double bytes = 0;
    double peakMin = 0, peakMax = 0;  // over the fresh processes
};

// One fresh process is one sample of a noisy machine: the median of a few,
// where the document is small enough for that to be quick.
VMemoryFigures MeasureMemory(const char* pSelf, std::size_t nUnits, double sizeMiB, const VOptions& options,
                             VMemoryWay way = VMemoryWay::Streamed, int nRuns = 0)
{
    // 0 means choose by size: five processes up to 64 MiB, a single one above. RunMemoryOnly
    // passes its own count.
    if (nRuns <= 0) nRuns = sizeMiB <= 64 ? 5 : 1;
    const std::string resultPath = options.directory + "/memory.txt";
    std::vector<double> peak, retained, seconds, values;
    for (int i = 0; i < nRuns; ++i) {
        // The order of the arguments has to match what main takes from argv[2] to argv[5]: units,
        // directory, seed, way. One failed child discards the samples gathered so far, so a median
        // does not silently rest on fewer runs.
        if (!RunChild(pSelf,
                      "--memory-child " + std::to_string(nUnits) + " \"" + options.directory + "\" " +
                          std::to_string(options.seed) + " " + MemoryWayName(way),
                      resultPath, values, 4))
            return VMemoryFigures();
        peak.push_back(values[0]);
        retained.push_back(values[1]);
        seconds.push_back(values[2]);
    }
    VMemoryFigures figures;
    figures.peakPerByte = Median(peak);
    figures.retainedPerByte = Median(retained);
    figures.firstSeconds = Median(seconds);
    // values still holds the last child's numbers. One run is enough for the size, since every
    // child builds its model from the same unit count and seed.
    figures.bytes = values[3];
    figures.peakMin = *std::min_element(peak.begin(), peak.end());
    figures.peakMax = *std::max_element(peak.begin(), peak.end());
    return figures;
}

// The peak of a first Write in each of its ways, fresh processes in turn.
int RunMemoryOnly(const char* pSelf, const VCalibration& calibration, const VOptions& options)
{
    const int nRuns = options.repetitions > 0 ? options.repetitions : 3;
    for (double sizeMiB : options.sizesMiB) {
        const std::size_t nUnits = calibration.UnitsFor(sizeMiB * kMiB);
        std::printf("\n%.0f MiB target: %zu units; peak resident memory of a first Write beyond the model, per output "
                    "byte, %d fresh processes each\n",
                    sizeMiB, nUnits, nRuns);
        for (VMemoryWay way : {VMemoryWay::Streamed, VMemoryWay::Collected, VMemoryWay::DiscardSink}) {
            const char* pName = way == VMemoryWay::Streamed    ? "Write, new file (streamed into it)"
                                : way == VMemoryWay::Collected ? "Write, directory to be made (collected)"
                                                               : "WriteDocument, discarding sink";
            const VMemoryFigures figures = MeasureMemory(pSelf, nUnits, sizeMiB, options, way, nRuns);
            // Goes on with the next way, because the three are independent of each other.
            if (figures.peakPerByte < 0) {
                std::printf("  %-42s not measurable on this platform\n", pName);
                continue;
            }
            std::printf("  %-42s %.4f B/B (%.4f to %.4f; %.1f MiB of %.1f MiB), %.4f still held, %.3f s\n", pName,
                        figures.peakPerByte, figures.peakMin, figures.peakMax, figures.peakPerByte * figures.bytes / kMiB,
                        figures.bytes / kMiB, figures.retainedPerByte, figures.firstSeconds);
        }
    }
    return 0;
}

struct VRow {
    std::string name;
    double seconds = 0;
    double bytes = 0;
};

// A peer or floor time of 0 leaves that column out; callers pass 0 for a row that is itself the
// reference. The ratios are times, so 0.5 s against a peer's 1.0 s prints 0.50x and means this row
// was twice as fast. 100 MiB in 0.5 s gives 200 MiB/s and 4.77 ns per byte.
void PrintRow(const VRow& row, double peerSeconds, double floorSeconds)
{
    const double mbps = row.seconds > 0 ? row.bytes / kMiB / row.seconds : 0;
    const double nsPerByte = row.bytes > 0 ? row.seconds * 1e9 / row.bytes : 0;
    std::printf("  %-34s %9.4f s %8.1f MiB/s %6.2f ns/B", row.name.c_str(), row.seconds, mbps, nsPerByte);
    if (peerSeconds > 0) std::printf("  %5.2fx peer", row.seconds / peerSeconds);
    if (floorSeconds > 0) std::printf("  %5.2fx floor", row.seconds / floorSeconds);
    std::printf("\n");
}

// One line of the final summary. The ratios divide our time by the other side's, so below 1 is
// faster; a ratio left at 0 was not measured.
struct VSizeResult {
    double outputBytes = 0;
    double writeNsPerByte = 0;
    double writeVsPeerNew = 0;
    double writeVsPeerOverwrite = 0;
    double writeVsFloorNew = 0;
    double readBackVsPeerNew = 0;
    VMemoryFigures memory;
    double writeSecondsNew = 0;
    double firstVsRepeated = 0;
    NBench::VReaderFigures reader;
};

// Medians of Write, pugixml's save and the floor, each into a new file
// (removed untimed before each run) and over the previous one.
struct VWriteTimes {
    double ours = 0, peer = 0, floor = 0;
};

VWriteTimes TimeWrites(NMDX40::VMdx& model, pugi::xml_document& document, const std::string& bytes, bool newFiles,
                       int repetitions, const VOptions& options)
{
    const std::string ourPath = options.directory + "/ours.mdx30.xml";
    const std::string peerPath = options.directory + "/pugixml.mdx30.xml";
    const std::string floorPath = options.directory + "/floor.mdx30.xml";
    // Runs untimed before each measurement. For overwrites the write happens only while the file
    // is missing or empty, in practice before the first round; later rounds find the file that the
    // round before left.
    auto prepare = [&](const std::string& path, const std::function<void()>& write) {
        if (newFiles)
            std::remove(path.c_str());
        else if (FileSize(path) == 0)
            write();
    };
    std::vector<double> ours, peer, floor;
    // The three sides take turns within a round instead of running in blocks, so a slow spell of
    // the machine falls on all of them.
    for (int r = 0; r < repetitions; ++r) {
        auto writeOurs = [&] { WriteModel(model, ourPath); };
        prepare(ourPath, writeOurs);
        ours.push_back(Seconds(writeOurs));
        // The other two lists stay empty, their medians become 0, and PrintRow then prints no
        // ratios.
        if (options.oursOnly) continue;
        auto writePeer = [&] { document.save_file(peerPath.c_str(), "  ", pugi::format_default, pugi::encoding_utf8); };
        prepare(peerPath, writePeer);
        peer.push_back(Seconds(writePeer));
        auto writeFloor = [&] { WriteFloor(floorPath, bytes); };
        prepare(floorPath, writeFloor);
        floor.push_back(Seconds(writeFloor));
    }
    return VWriteTimes{Median(ours), Median(peer), Median(floor)};
}

// Write again, into new files, from the model read back from its MDX 4.0 file:
// what the converter has. The reader makes the objects and texts in document
// order, so the walk goes through the memory the way pugixml's save goes
// through its DOM, parsed from the same document; the generator makes them
// unit by unit, and the walk through its model jumps between the units.
// The model of the MDX 4.0 file; null, after saying so, when the reader rejects it.
std::unique_ptr<NMDX40::VMdx> ReadBackModel(const std::string& modelPath)
{
    // The reader and its result are temporaries here; the move takes the model out of the result
    // before both are destroyed.
    std::unique_ptr<NMDX40::VMdx> pModel = std::move(NMDX40::VMdxReader().ReadFile(modelPath).pModel);
    if (!pModel) std::printf("  Write from the model read back: the reader rejects the MDX 4.0 file\n");
    return pModel;
}

void MeasureReadBack(const std::string& modelPath, pugi::xml_document& document, const std::string& bytes, int repetitions,
                     const VOptions& options, VSizeResult& result)
{
    const std::unique_ptr<NMDX40::VMdx> pModel = ReadBackModel(modelPath);
    if (!pModel) return;
    const std::string ourPath = options.directory + "/ours.mdx30.xml";
    // The comparison byte for byte is what makes the times comparable: document and bytes stem
    // from the generated model, so the model read back has to give the very same output before it
    // is timed against them.
    if (!WriteModel(*pModel, ourPath) || ReadWholeFile(ourPath) != bytes) {
        std::printf("  Write from the model read back: its document differs from the generated model's\n");
        return;
    }
    const VWriteTimes times = TimeWrites(*pModel, document, bytes, true, repetitions, options);
    PrintRow(VRow{"Write, new file, model read back", times.ours, result.outputBytes}, times.peer, times.floor);
    // The division needs a peer time, which TimeWrites gives only without oursOnly; RunSize
    // returns before this call when that option is set.
    result.readBackVsPeerNew = times.ours / times.peer;
}

// Measures one target size from start to end. The order follows memory use: the repeated writes
// need model, DOM and bytes together, then the generated model goes, then the rest, and only then
// do the child processes start.
VSizeResult RunSize(const char* pSelf, const VCalibration& calibration, double sizeMiB, const VOptions& options)
{
    VSizeResult result;
    const std::size_t nUnits = calibration.UnitsFor(sizeMiB * kMiB);
    std::unique_ptr<NMDX40::VMdx> pModel;
    const double buildSeconds = Seconds([&] { pModel = NBench::BuildModel(VModelShape{nUnits, options.seed}); });
    // Swaps the model before the first write, so that the warm-up, bytes and all the times belong
    // to the model read back.
    if (options.oursOnly && options.readBack) {
        const std::string modelPath = options.directory + "/model.mdx40.xml";
        std::string note;
        if (!NBench::WriteMdx40File(*pModel, modelPath, note)) {
            std::printf("  %s\n", note.c_str());
            return result;
        }
        pModel = ReadBackModel(modelPath);
        if (!pModel) return result;
    }
    const std::string ourPath = options.directory + "/ours.mdx30.xml";
    const std::string peerPath = options.directory + "/pugixml.mdx30.xml";

    // Warm-up, and the document everything else is measured on.
    if (!WriteModel(*pModel, ourPath)) {
        std::printf("  Write failed\n");
        return result;
    }
    std::string bytes = ReadWholeFile(ourPath);
    result.outputBytes = static_cast<double>(bytes.size());
    pugi::xml_document document;
    // pugixml's default parsing drops comments, processing instructions and the declaration. The
    // extra flags keep them, as pugixml would otherwise save less than Write does.
    const pugi::xml_parse_result parsed = document.load_buffer(
        bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_declaration,
        pugi::encoding_utf8);
    if (!parsed) std::printf("  pugixml cannot parse our document: %s at %td\n", parsed.description(), parsed.offset);
    // Besides warming up the peer, this gives its own file size. Its rates are computed from that
    // size because its line ends make the document differ in length from ours.
    document.save_file(peerPath.c_str(), "  ", pugi::format_default, pugi::encoding_utf8);
    const double peerBytes = static_cast<double>(FileSize(peerPath));

    // Without --reps, 1 MiB gets 15 runs, 32 MiB gets 7 and 256 MiB gets 3: short runs scatter
    // more and cost less to repeat.
    const int repetitions = options.repetitions > 0 ? options.repetitions : sizeMiB <= 4 ? 15 : sizeMiB <= 64 ? 7 : 3;
    std::printf("\n%.0f MiB target: %zu units, model built in %.2f s; document %.1f MiB (pugixml's %.1f MiB, LF line ends), %d runs\n",
                sizeMiB, nUnits, buildSeconds, result.outputBytes / kMiB, peerBytes / kMiB, repetitions);
    // New files come first; the overwrite pass then starts with the files that the first pass left
    // behind.
    for (bool newFiles : {true, false}) {
        const VWriteTimes times = TimeWrites(*pModel, document, bytes, newFiles, repetitions, options);
        const char* pKind = newFiles ? "new file" : "overwrite";
        const VRow ourRow{std::string("Write, ") + pKind, times.ours, result.outputBytes};
        const VRow peerRow{std::string("pugixml save, ") + pKind, times.peer, peerBytes};
        const VRow floorRow{std::string("floor (1 MiB writes), ") + pKind, times.floor, result.outputBytes};
        PrintRow(ourRow, peerRow.seconds, floorRow.seconds);
        if (options.oursOnly) continue;
        PrintRow(peerRow, 0, floorRow.seconds);
        PrintRow(floorRow, 0, 0);
        // Only the ratio is kept from the overwrite pass; the absolute figures in the summary are
        // those of new files.
        if (newFiles) {
            result.writeSecondsNew = ourRow.seconds;
            result.writeNsPerByte = ourRow.seconds * 1e9 / result.outputBytes;
            result.writeVsPeerNew = ourRow.seconds / peerRow.seconds;
            result.writeVsFloorNew = ourRow.seconds / floorRow.seconds;
        } else {
            result.writeVsPeerOverwrite = ourRow.seconds / peerRow.seconds;
        }
    }
    if (options.oursOnly) return result;

    const std::string modelPath = options.directory + "/model.mdx40.xml";
    // Has to happen while the generated model still exists, since the file is made from it. On
    // failure the note says why, and the reader's line below prints it.
    const bool haveModelFile = NBench::WriteMdx40File(*pModel, modelPath, result.reader.note);
    // Frees the generated model before MeasureReadBack loads a second one from the file, so that
    // the two are not held at the same time.
    pModel.reset();
    if (haveModelFile) MeasureReadBack(modelPath, document, bytes, repetitions, options, result);
    // Everything below runs in fresh processes: give this one's memory back first.
    document.reset();
    // Swapping with an empty temporary gives the buffer back; clear() would keep its capacity.
    std::string().swap(bytes);

    if (haveModelFile && options.reader) {
        // Replaces the whole struct, the note included, so from here on the note is that of the
        // measurement and not that of writing the model file.
        result.reader = NBench::MeasureReader(pSelf, modelPath, options.directory, sizeMiB <= 64 ? 5 : 3);
        if (result.reader.available) {
            const NBench::VReaderFigures& r = result.reader;
            PrintRow(VRow{"reader, fresh process", r.readerSeconds, r.fileBytes}, r.pugixmlSeconds, 0);
            // The peer time of this row includes pugixml's destruction too, so both sides are
            // charged for loading and freeing.
            PrintRow(VRow{"reader + model destruction", r.readerSeconds + r.destroySeconds, r.fileBytes},
                     r.pugixmlSeconds + r.pugixmlDestroySeconds, 0);
            PrintRow(VRow{"pugixml load, fresh process", r.pugixmlSeconds, r.fileBytes}, 0, 0);
            std::printf("  peak memory: reader %.2f, pugixml %.2f bytes per input byte\n", r.readerPeakPerByte,
                        r.pugixmlPeakPerByte);
        } else {
            std::printf("  reader: %s\n", result.reader.note.c_str());
        }
    } else if (options.reader) {
        std::printf("  reader: %s\n", result.reader.note.c_str());
    }

    if (options.memory) {
        result.memory = MeasureMemory(pSelf, nUnits, sizeMiB, options);
        if (result.memory.peakPerByte >= 0) {
            // A first write of 0.30 s against a repeated median of 0.20 s gives 1.50: what a
            // process that writes a single file pays on top of the warmed-up figure.
            result.firstVsRepeated =
                result.writeSecondsNew > 0 ? result.memory.firstSeconds / result.writeSecondsNew : 0;
            std::printf("  first Write in a fresh process, new file: %.4f s (%.2fx the repeated runs' median)\n",
                        result.memory.firstSeconds, result.firstVsRepeated);
            std::printf("  peak memory of that first Write: %.2f bytes per output byte beyond the model (%.2f still held after it)\n",
                        result.memory.peakPerByte, result.memory.retainedPerByte);
        } else {
            std::printf("  peak memory: not measurable on this platform\n");
        }
    }
    return result;
}

// Reads a comma-separated list of positive numbers. "1,32" gives {1, 32}, and a trailing comma is
// accepted. An entry that is no number or not above 0 empties the whole result, which callers take
// as a usage error.
std::vector<double> ParseSizes(const char* pText)
{
    std::vector<double> sizes;
    const char* p = pText;
    while (*p) {
        char* pEnd = nullptr;
        const double size = std::strtod(p, &pEnd);
        if (pEnd == p || size <= 0) return {};
        sizes.push_back(size);
        // Steps over one comma at most. Anything else stays in place for the next strtod, which
        // either reads it as a number or fails and ends the parsing.
        p = *pEnd == ',' ? pEnd + 1 : pEnd;
    }
    return sizes;
}

// Returns the exit code, so that main can end with a single return statement on a bad command
// line.
int Usage()
{
    std::fprintf(stderr,
                 "usage: romdx-bench [--sizes 1,32,256] [--gb] [--reps N] [--dir DIR] [--no-memory] [--no-reader]\n"
                 "                   [--ours-only [--read-back]] [--seed N] [--converter PATH --example FILE]\n"
                 "                   [--durable [--read-back]] [--threads 1,2,4,8 [--writes N]] [--memory-only]\n"
                 "  --sizes      target document sizes in MiB (with --converter: input sizes)\n"
                 "  --gb         add a 1024 MiB document\n"
                 "  --ours-only  time only our Write, new files and overwrites (for profiling)\n"
                 "  --read-back  with --ours-only: from the model read back from its MDX 4.0 file\n"
                 "  --converter  measure that mdx40to30 on FILE with its DIDs repeated up to each size,\n"
                 "               against pugixml loading and saving the same input\n"
                 "  --durable    Write against pugixml's save + fsync of the file and its directory, and\n"
                 "               WriteDocument into a write() sink against save alone (default 32,256 MiB)\n"
                 "  --threads    writes on that many threads at once, each of its own model (the first count\n"
                 "               must be 1; --sizes: MiB per model, default 16; --writes: per thread, default 4)\n"
                 "  --memory-only  peak memory of a first Write streamed, collected and into a sink (default 256 MiB)\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // Each line as it is printed, also into a file or pipe: a long run that
    // is cut short keeps what it measured.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    VOptions options;
    // Child modes are looked at before the options, because the option loop would refuse their
    // arguments. The count is 5 with the way left out, which then means streamed, and 6 with it.
    if ((argc == 5 || argc == 6) && std::strcmp(argv[1], "--memory-child") == 0) {
        options.directory = argv[3];
        options.seed = std::strtoull(argv[4], nullptr, 10);
        VMemoryWay way = VMemoryWay::Streamed;
        if (argc == 6 && !ParseMemoryWay(argv[5], way)) return 2;
        return RunMemoryChild(std::strtoull(argv[2], nullptr, 10), options, way, options.directory + "/memory.txt");
    }
    // The other child modes share this prefix of 8 characters and are handled where the reader is
    // measured.
    if (argc >= 2 && std::strncmp(argv[1], "--child-", 8) == 0) return NBench::RunChildMode(argc, argv);
    bool sizesGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // An option that needs a value but comes last fails its condition, falls through to the
        // final else and shows the usage text.
        const bool hasValue = i + 1 < argc;
        if (argument == "--sizes" && hasValue) {
            options.sizesMiB = ParseSizes(argv[++i]);
            sizesGiven = true;
            if (options.sizesMiB.empty()) return Usage();
        } else if (argument == "--gb") {
            // Adds to the list as it stands: alone it gives 1, 32, 256 and 1024 MiB. A later
            // --sizes replaces the list, this entry included.
            options.sizesMiB.push_back(1024);
        } else if (argument == "--reps" && hasValue) {
            options.repetitions = std::atoi(argv[++i]);
        } else if (argument == "--dir" && hasValue) {
            options.directory = argv[++i];
        } else if (argument == "--ours-only") {
            // Also turns off the two measurements that start child processes, so a profiler sees
            // nothing but this process.
            options.oursOnly = true;
            options.memory = false;
            options.reader = false;
        } else if (argument == "--read-back") {
            options.readBack = true;
        } else if (argument == "--no-memory") {
            options.memory = false;
        } else if (argument == "--no-reader") {
            options.reader = false;
        } else if (argument == "--seed" && hasValue) {
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (argument == "--converter" && hasValue) {
            options.converter = argv[++i];
        } else if (argument == "--example" && hasValue) {
            options.example = argv[++i];
        } else if (argument == "--durable") {
            options.durable = true;
        } else if (argument == "--threads" && hasValue) {
            // Borrows the size parser, so a bad entry leaves the thread list as it was. The first
            // count must be 1 because RunThreadBench divides the throughput of each count by that
            // of the first.
            for (double count : ParseSizes(argv[++i])) options.threads.push_back(static_cast<int>(count));
            if (options.threads.empty() || options.threads.front() != 1) return Usage();
        } else if (argument == "--writes" && hasValue) {
            options.writesPerThread = std::max(1, std::atoi(argv[++i]));
        } else if (argument == "--memory-only") {
            options.memoryOnly = true;
        } else {
            return Usage();
        }
    }
    std::error_code error;
    // Comes before calibration, which already writes into the directory. One that exists is no
    // error.
    std::filesystem::create_directories(options.directory, error);

    // Handled before calibration, as the converter's input is built from the example file and
    // needs no generated model.
    if (!options.converter.empty()) {
        if (options.example.empty()) return Usage();
        if (!sizesGiven) options.sizesMiB = {100};
        return NBench::RunConverterBench(argv[0], options.converter, options.example, options.sizesMiB,
                                         options.directory, options.repetitions > 0 ? options.repetitions : 3);
    }

    const VCalibration calibration = Calibrate(options);
    std::printf("Write gives %.0f bytes per model unit.\n", calibration.bytesPerUnit);
    // UnitsFor divides by this value, so every mode below depends on this check.
    if (calibration.bytesPerUnit <= 0) {
        std::printf("Write writes nothing that grows with the model; nothing to measure.\n");
        return 1;
    }

    NBench::VRoundOptions round;
    round.directory = options.directory;
    round.seed = options.seed;
    round.repetitions = options.repetitions;
    round.readBack = options.readBack;
    if (options.durable) {
        // With several modes on the command line the first one tested here wins: durable, then
        // threads, then memory only.
        if (!sizesGiven) options.sizesMiB = {32, 256};
        bool ok = true;
        for (double size : options.sizesMiB)
            ok = NBench::RunDurableSize(calibration.UnitsFor(size * kMiB), size, round) && ok;
        return ok ? 0 : 1;
    }
    if (!options.threads.empty()) {
        // The thread run uses one size only, the first given; it is the size of each model and not
        // of all of them together.
        const double size = sizesGiven ? options.sizesMiB.front() : 16;
        return NBench::RunThreadBench(calibration.UnitsFor(size * kMiB), size, options.threads, options.writesPerThread,
                                      round)
                   ? 0
                   : 1;
    }
    if (options.memoryOnly) {
        if (!sizesGiven) options.sizesMiB = {256};
        return RunMemoryOnly(argv[0], calibration, options);
    }

    std::vector<VSizeResult> results;
    // One size after the other, since each RunSize call needs the processor, the disk and the
    // memory for itself.
    for (double size : options.sizesMiB) results.push_back(RunSize(argv[0], calibration, size, options));

    std::printf("\nSummary (ratios in this run, new files unless said):\n");
    std::printf("  %8s %7s %9s %10s %11s %9s %10s %9s %11s %12s\n", "MiB", "ns/B", "vs peer", "read back", "overwrite",
                "vs floor", "first/rep", "peak B/B", "reader/peer", "+destruction");
    for (const VSizeResult& r : results) {
        std::printf("  %8.1f %7.2f %9.2f %10.2f %11.2f %9.2f %10.2f %9.2f", r.outputBytes / kMiB, r.writeNsPerByte,
                    r.writeVsPeerNew, r.readBackVsPeerNew, r.writeVsPeerOverwrite, r.writeVsFloorNew,
                    r.firstVsRepeated, r.memory.peakPerByte);
        // The ratios need pugixml's times, which are there only when the reader measurement
        // succeeded.
        if (r.reader.available)
            std::printf(" %11.2f %12.2f\n", r.reader.readerSeconds / r.reader.pugixmlSeconds,
                        (r.reader.readerSeconds + r.reader.destroySeconds) /
                            (r.reader.pugixmlSeconds + r.reader.pugixmlDestroySeconds));
        else
            std::printf(" %11s %12s\n", "n/a", "n/a");
    }
    // Compares the last size with the first, so it reads as intended with sizes in rising order.
    // 3.0 ns per byte at the last against 2.5 at the first prints 1.20; a value near 1 means that
    // the time grows in step with the document.
    if (results.size() > 1 && results.front().writeNsPerByte > 0)
        std::printf("  time per byte, largest over smallest document: %.2f\n",
                    results.back().writeNsPerByte / results.front().writeNsPerByte);
    return 0;
}
