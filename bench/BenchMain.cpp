// Benchmarks of the writer (and of the reader, once it is there) against
// pugixml and against the floor of one write call, on synthetic ECU models of
// a given output size. Medians of repeated runs; see bench/README.md.
#include "bench/ModelGenerator.h"
#include "bench/ProcessMemory.h"
#include "bench/ReaderBench.h"
#include "bench/StandInWriter.h"

#include "RoMDX30Writer/IRoMDX30Writer.h"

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

constexpr double kMiB = 1024.0 * 1024.0;

enum class VProducer { Write, StandIn };

const char* NameOf(VProducer producer) { return producer == VProducer::Write ? "Write" : "Write (stand-in writers)"; }

struct VOptions {
    std::vector<double> sizesMiB{1, 32, 256};
    int repetitions = 0;  // 0: by size
    std::string directory = "bench-out";
    std::string producer = "auto";
    bool memory = true;
    bool oursOnly = false;  // for profiling: only our runs
    std::uint64_t seed = 1;
};

std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

std::uint64_t FileSize(const std::string& path)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    return file ? static_cast<std::uint64_t>(file.tellg()) : 0;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool Produce(VProducer producer, NMDX40::VMdx& model, const std::string& path, NBench::VPhases* pPhases = nullptr)
{
    // Write moves the root comment to the file head and removes it from the
    // model: put it back so every run writes the same document.
    const std::wstring comment = model.GetComment();
    const std::wstring widePath = Widen(path);
    NRoMDX30Writer::WriteResult result;
    if (producer == VProducer::Write) {
        NRoMDX30Writer::IRoMDX30Writer* pWriter = CreateRoMDX30Writer();
        result = pWriter->Write(model, widePath.c_str(), NRoMDX30Writer::LayoutIndented);
        DestroyRoMDX30Writer(pWriter);
    } else {
        result = NBench::StandInWrite(model, widePath.c_str(), NRoMDX30Writer::LayoutIndented, pPhases);
    }
    model.SetComment(comment);
    return result == NRoMDX30Writer::DocumentWritten;
}

double Seconds(const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The floor: the final bytes of the document, in memory, put into a file with one write call.
bool WriteOnce(const std::string& path, const std::string& bytes)
{
    std::FILE* pFile = std::fopen(path.c_str(), "wb");
    if (!pFile) return false;
    std::setvbuf(pFile, nullptr, _IONBF, 0);
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), pFile) == bytes.size();
    return std::fclose(pFile) == 0 && ok;
}

// Output bytes of the producer for a model of n units.
std::uint64_t OutputOf(VProducer producer, std::size_t nUnits, const VOptions& options)
{
    auto pModel = NBench::BuildModel(VModelShape{nUnits, options.seed});
    const std::string path = options.directory + "/calibrate.xml";
    if (!Produce(producer, *pModel, path)) return 0;
    return FileSize(path);
}

struct VCalibration {
    double bytesPerUnit = 0;
    double fixedBytes = 0;
    std::size_t UnitsFor(double bytes) const
    {
        const double units = (bytes - fixedBytes) / bytesPerUnit;
        return units < 1 ? 1 : static_cast<std::size_t>(units + 0.5);
    }
};

VCalibration Calibrate(VProducer producer, const VOptions& options)
{
    const std::uint64_t small = OutputOf(producer, 128, options);
    const std::uint64_t large = OutputOf(producer, 512, options);
    VCalibration calibration;
    calibration.bytesPerUnit = (static_cast<double>(large) - static_cast<double>(small)) / 384.0;
    calibration.fixedBytes = static_cast<double>(small) - 128.0 * calibration.bytesPerUnit;
    return calibration;
}

// Peak resident memory of one first Write, beyond what the model took, in a
// fresh process so that no earlier run's heap is reused.
struct VMemoryFigures {
    double peakPerByte = -1;
    double retainedPerByte = -1;
    double firstSeconds = 0;  // that first Write's time: what a host that writes one file sees
};

int RunMemoryChild(VProducer producer, std::size_t nUnits, const VOptions& options, const std::string& resultPath)
{
    auto pModel = NBench::BuildModel(VModelShape{nUnits, options.seed});
    const std::string path = options.directory + "/memory.xml";
    const std::uint64_t before = NBench::ResidentBytes();
    if (!NBench::ResetPeakResident()) return 2;
    const auto start = std::chrono::steady_clock::now();
    if (!Produce(producer, *pModel, path)) return 3;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::uint64_t peak = NBench::PeakResidentBytes();
    const std::uint64_t after = NBench::ResidentBytes();
    const double bytes = static_cast<double>(FileSize(path));
    std::FILE* pResult = std::fopen(resultPath.c_str(), "w");
    if (!pResult || bytes <= 0) return 4;
    std::fprintf(pResult, "%.6f %.6f %.6f\n", (static_cast<double>(peak) - static_cast<double>(before)) / bytes,
                 (static_cast<double>(after) - static_cast<double>(before)) / bytes, seconds);
    std::fclose(pResult);
    return 0;
}

VMemoryFigures MeasureMemoryOnce(const char* pSelf, VProducer producer, std::size_t nUnits, const VOptions& options)
{
    VMemoryFigures figures;
    const std::string resultPath = options.directory + "/memory.txt";
    std::remove(resultPath.c_str());
    const std::string command = std::string("\"") + pSelf + "\" --memory-child " + std::to_string(nUnits) + " " +
                                (producer == VProducer::Write ? "write" : "standin") + " \"" + options.directory +
                                "\" " + std::to_string(options.seed);
    if (std::system(command.c_str()) != 0) return figures;
    std::FILE* pResult = std::fopen(resultPath.c_str(), "r");
    if (!pResult) return figures;
    if (std::fscanf(pResult, "%lf %lf %lf", &figures.peakPerByte, &figures.retainedPerByte, &figures.firstSeconds) != 3)
        figures = VMemoryFigures();
    std::fclose(pResult);
    return figures;
}

// One fresh process is one sample of a noisy machine: the median of a few,
// where the document is small enough for that to be quick.
VMemoryFigures MeasureMemory(const char* pSelf, VProducer producer, std::size_t nUnits, double sizeMiB,
                             const VOptions& options)
{
    const int nRuns = sizeMiB <= 64 ? 5 : 1;
    std::vector<double> peak, retained, seconds;
    for (int i = 0; i < nRuns; ++i) {
        const VMemoryFigures figures = MeasureMemoryOnce(pSelf, producer, nUnits, options);
        if (figures.peakPerByte < 0) return figures;
        peak.push_back(figures.peakPerByte);
        retained.push_back(figures.retainedPerByte);
        seconds.push_back(figures.firstSeconds);
    }
    VMemoryFigures figures;
    figures.peakPerByte = Median(peak);
    figures.retainedPerByte = Median(retained);
    figures.firstSeconds = Median(seconds);
    return figures;
}

struct VRow {
    std::string name;
    double seconds = 0;
    double bytes = 0;
};

void PrintRow(const VRow& row, double peerSeconds, double floorSeconds)
{
    const double mbps = row.seconds > 0 ? row.bytes / kMiB / row.seconds : 0;
    const double nsPerByte = row.bytes > 0 ? row.seconds * 1e9 / row.bytes : 0;
    std::printf("  %-30s %10.4f s %9.1f MiB/s %7.2f ns/B", row.name.c_str(), row.seconds, mbps, nsPerByte);
    if (peerSeconds > 0) std::printf("   %5.2fx peer", row.seconds / peerSeconds);
    if (floorSeconds > 0) std::printf("   %6.2fx floor", row.seconds / floorSeconds);
    std::printf("\n");
}

struct VSizeResult {
    double outputBytes = 0;
    double writeNsPerByte = 0;
    double writeVsPeer = 0;
    double writeVsFloor = 0;
    VMemoryFigures memory;
    double readerVsPeer = 0;
};

VSizeResult RunSize(const char* pSelf, VProducer producer, const VCalibration& calibration, double sizeMiB,
                    const VOptions& options)
{
    VSizeResult result;
    const std::size_t nUnits = calibration.UnitsFor(sizeMiB * kMiB);
    std::unique_ptr<NMDX40::VMdx> pModel;
    const double buildSeconds = Seconds([&] { pModel = NBench::BuildModel(VModelShape{nUnits, options.seed}); });

    const std::string ourPath = options.directory + "/ours.mdx30.xml";
    const std::string peerPath = options.directory + "/pugixml.mdx30.xml";
    const std::string floorPath = options.directory + "/floor.mdx30.xml";

    // Warm-up, and the document everything else is measured on.
    if (!Produce(producer, *pModel, ourPath)) {
        std::printf("  %s failed\n", NameOf(producer));
        return result;
    }
    std::string bytes = ReadFile(ourPath);
    result.outputBytes = static_cast<double>(bytes.size());
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(
        bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_declaration,
        pugi::encoding_utf8);
    if (!parsed) std::printf("  pugixml cannot parse our document: %s at %td\n", parsed.description(), parsed.offset);
    document.save_file(peerPath.c_str(), "  ", pugi::format_default, pugi::encoding_utf8);
    WriteOnce(floorPath, bytes);

    const int repetitions = options.repetitions > 0 ? options.repetitions : sizeMiB <= 4 ? 15 : sizeMiB <= 64 ? 7 : 3;
    std::vector<double> ours, peer, floor, walk, convert, output;
    for (int r = 0; r < repetitions; ++r) {
        ours.push_back(Seconds([&] { Produce(producer, *pModel, ourPath); }));
        if (producer == VProducer::StandIn) {
            NBench::VPhases phases;
            Produce(producer, *pModel, ourPath, &phases);
            walk.push_back(phases.walk);
            convert.push_back(phases.convert);
            output.push_back(phases.output);
        }
        if (options.oursOnly) continue;
        peer.push_back(Seconds([&] { document.save_file(peerPath.c_str(), "  ", pugi::format_default, pugi::encoding_utf8); }));
        floor.push_back(Seconds([&] { WriteOnce(floorPath, bytes); }));
    }
    const double peerBytes = static_cast<double>(FileSize(peerPath));
    const VRow ourRow{NameOf(producer), Median(ours), result.outputBytes};
    const VRow peerRow{"pugixml save", Median(peer), peerBytes};
    const VRow floorRow{"floor (one write call)", Median(floor), result.outputBytes};

    std::printf("\n%.0f MiB target: %zu units, model built in %.2f s; document %.1f MiB (pugixml's %.1f MiB, LF line ends), %d runs\n",
                sizeMiB, nUnits, buildSeconds, result.outputBytes / kMiB, peerBytes / kMiB, repetitions);
    PrintRow(ourRow, peerRow.seconds, floorRow.seconds);
    if (producer == VProducer::StandIn)
        std::printf("    of which: model walk into wide text %.4f s, UTF-8 conversion %.4f s, file output %.4f s\n",
                    Median(walk), Median(convert), Median(output));
    PrintRow(peerRow, 0, floorRow.seconds);
    PrintRow(floorRow, 0, 0);
    result.writeNsPerByte = ourRow.seconds * 1e9 / result.outputBytes;
    result.writeVsPeer = ourRow.seconds / peerRow.seconds;
    result.writeVsFloor = ourRow.seconds / floorRow.seconds;

    const NBench::VReaderFigures reader = NBench::MeasureReader(*pModel, options.directory, repetitions);
    if (reader.available) {
        PrintRow(VRow{"reader (4.0 file to model)", reader.readerSeconds, reader.fileBytes}, reader.pugixmlSeconds, 0);
        PrintRow(VRow{"pugixml parse (4.0 file)", reader.pugixmlSeconds, reader.fileBytes}, 0, 0);
        result.readerVsPeer = reader.readerSeconds / reader.pugixmlSeconds;
    } else {
        std::printf("  reader: %s\n", reader.note.c_str());
    }

    // The memory child builds its own model: give this process's memory back first.
    pModel.reset();
    document.reset();
    std::string().swap(bytes);
    if (options.memory) {
        result.memory = MeasureMemory(pSelf, producer, nUnits, sizeMiB, options);
        if (result.memory.peakPerByte >= 0) {
            std::printf("  first %s in a fresh process: %.4f s (%.2fx the repeated runs' median)\n", NameOf(producer),
                        result.memory.firstSeconds, result.memory.firstSeconds / ourRow.seconds);
            std::printf("  peak memory of that first %s: %.2f bytes per output byte beyond the model (%.2f still held after it)\n",
                        NameOf(producer), result.memory.peakPerByte, result.memory.retainedPerByte);
        }
        else
            std::printf("  peak memory: not measurable on this platform\n");
    }
    return result;
}

std::vector<double> ParseSizes(const char* pText)
{
    std::vector<double> sizes;
    const char* p = pText;
    while (*p) {
        char* pEnd = nullptr;
        const double size = std::strtod(p, &pEnd);
        if (pEnd == p || size <= 0) return {};
        sizes.push_back(size);
        p = *pEnd == ',' ? pEnd + 1 : pEnd;
    }
    return sizes;
}

int Usage()
{
    std::fprintf(stderr,
                 "usage: romdx-bench [--sizes 1,32,256] [--gb] [--reps N] [--dir DIR] [--producer auto|write|standin]\n"
                 "                   [--no-memory] [--ours-only] [--seed N]\n"
                 "  --sizes   target document sizes in MiB\n"
                 "  --gb      add a 1024 MiB document\n"
                 "  --ours-only  time only our Write (for profiling)\n"
                 "  --producer  write: the library's Write; standin: the engine driven by the stand-in writers;\n"
                 "              auto: Write once the section writers produce most of the document\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    VOptions options;
    if (argc == 6 && std::strcmp(argv[1], "--memory-child") == 0) {
        options.directory = argv[4];
        options.seed = std::strtoull(argv[5], nullptr, 10);
        const VProducer producer = std::strcmp(argv[3], "write") == 0 ? VProducer::Write : VProducer::StandIn;
        return RunMemoryChild(producer, std::strtoull(argv[2], nullptr, 10), options, options.directory + "/memory.txt");
    }
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--sizes" && hasValue) {
            options.sizesMiB = ParseSizes(argv[++i]);
            if (options.sizesMiB.empty()) return Usage();
        } else if (argument == "--gb") {
            options.sizesMiB.push_back(1024);
        } else if (argument == "--reps" && hasValue) {
            options.repetitions = std::atoi(argv[++i]);
        } else if (argument == "--dir" && hasValue) {
            options.directory = argv[++i];
        } else if (argument == "--producer" && hasValue) {
            options.producer = argv[++i];
        } else if (argument == "--ours-only") {
            options.oursOnly = true;
            options.memory = false;
        } else if (argument == "--no-memory") {
            options.memory = false;
        } else if (argument == "--seed" && hasValue) {
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        } else {
            return Usage();
        }
    }
    std::error_code error;
    std::filesystem::create_directories(options.directory, error);

    const VCalibration ours = Calibrate(VProducer::Write, options);
    const VCalibration standIn = Calibrate(VProducer::StandIn, options);
    VProducer producer = VProducer::Write;
    if (options.producer == "standin") {
        producer = VProducer::StandIn;
    } else if (options.producer == "auto") {
        if (ours.bytesPerUnit < 0.5 * standIn.bytesPerUnit) producer = VProducer::StandIn;
    } else if (options.producer != "write") {
        return Usage();
    }
    std::printf("Write gives %.0f bytes per model unit, the stand-in writers %.0f.\n", ours.bytesPerUnit,
                standIn.bytesPerUnit);
    if (producer == VProducer::StandIn)
        std::printf("Measuring the engine through the stand-in writers (the section writers do not yet write most of the document).\n");
    const VCalibration& calibration = producer == VProducer::Write ? ours : standIn;
    if (calibration.bytesPerUnit <= 0) {
        std::printf("%s writes nothing that grows with the model; nothing to measure.\n", NameOf(producer));
        return 1;
    }

    std::vector<VSizeResult> results;
    for (double size : options.sizesMiB) results.push_back(RunSize(argv[0], producer, calibration, size, options));

    std::printf("\nSummary (%s):\n", NameOf(producer));
    std::printf("  %10s %10s %10s %10s %12s %12s\n", "MiB", "ns/B", "vs peer", "vs floor", "peak B/B", "reader/peer");
    for (std::size_t i = 0; i < results.size(); ++i) {
        const VSizeResult& r = results[i];
        std::printf("  %10.1f %10.2f %10.2f %10.2f %12.2f", r.outputBytes / kMiB, r.writeNsPerByte, r.writeVsPeer,
                    r.writeVsFloor, r.memory.peakPerByte);
        if (r.readerVsPeer > 0) std::printf(" %12.2f", r.readerVsPeer); else std::printf(" %12s", "n/a");
        std::printf("\n");
    }
    if (results.size() > 1 && results.front().writeNsPerByte > 0)
        std::printf("  time per byte, largest over smallest document: %.2f\n",
                    results.back().writeNsPerByte / results.front().writeNsPerByte);
    return 0;
}
