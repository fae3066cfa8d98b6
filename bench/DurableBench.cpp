/*
 * Two benchmarks that need Linux calls; on other platforms both entry points print a line and
 * return false. RunDurableSize renders one model into memory, lets pugixml parse it, and then
 * times both sides writing that document with flushes, without flushes and without any file, in
 * pairs whose order alternates by round. RunThreadBench gives each thread a model of its own,
 * releases all threads at once and relates throughput to the processor time the process had. Both
 * get their models from ModelFor and write through small sinks, so the same document walk can be
 * timed with and without the cost of a file.
 */
#include "bench/DurableBench.h"

#include "bench/BenchStats.h"
#include "bench/ModelGenerator.h"
#include "bench/ReaderBench.h"

#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "RoMDX30Writer/WriteDocument.h"
#include "RoMDX40Model/VMdxReader.h"

#include <pugixml.hpp>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#if defined(__linux__)
#  include <cerrno>
#  include <fcntl.h>
#  include <sys/resource.h>
#  include <unistd.h>
#endif

namespace NBench {

namespace {

constexpr double kMiB = 1024.0 * 1024.0;

// Gives 0 when the file cannot be queried, so a failed write adds nothing to the bytes that a
// thread reports.
double FileBytes(const std::string& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<double>(size);
}

std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// Takes an existing writer, so creating the engine stays outside the times taken around this call.
bool WriteToFile(NRoMDX30Writer::IRoMDX30Writer& writer, NMDX40::VMdx& model, const std::string& path)
{
    const std::wstring widePath = Widen(path);
    return writer.Write(model, widePath.c_str(), NRoMDX30Writer::LayoutIndented) == NRoMDX30Writer::DocumentWritten;
}

// Keeps every byte: the document pugixml is given to save.
class VStringSink final : public NRoMDX30Writer::IByteSink {
public:
    // The document arrives in pieces and in order, so appending them rebuilds it.
    bool Write(const char* pBytes, std::size_t nBytes) override
    {
        mBytes.append(pBytes, nBytes);
        return true;
    }
    std::string& Bytes() { return mBytes; }

private:
    std::string mBytes;
};

// Drops every byte, counting them: the walk and the engine alone.
class VDiscardSink final : public NRoMDX30Writer::IByteSink {
public:
    // Accepts every piece without touching the bytes; the count is what RunThreads uses as the
    // document size when there is no file.
    bool Write(const char*, std::size_t nBytes) override
    {
        mnBytes += nBytes;
        return true;
    }
    std::uint64_t Bytes() const { return mnBytes; }

private:
    std::uint64_t mnBytes = 0;
};

#if defined(__linux__)

// What a host without the library's file rules would write with: plain
// write() calls into a new file, no flush, no rename.
class VPosixFileSink final : public NRoMDX30Writer::IByteSink {
public:
    // A failed open leaves mFile negative. The constructor does not throw, so callers have to ask
    // IsOpen before they write.
    explicit VPosixFileSink(const std::string& path)
        : mFile(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644))
    {
    }
    // Does nothing after an explicit Close. It is there for the paths that leave early, and its
    // result is lost, so code that needs to know about errors calls Close itself.
    ~VPosixFileSink() { Close(); }
    // A copy would hold the same descriptor, and the second destructor would close a number that
    // may by then belong to another file.
    VPosixFileSink(const VPosixFileSink&) = delete;
    VPosixFileSink& operator=(const VPosixFileSink&) = delete;

    bool IsOpen() const { return mFile >= 0; }
    bool Write(const char* pBytes, std::size_t nBytes) override
    {
        // write() may take fewer bytes than asked for. If it accepts 600,000 of 1,048,576, the
        // pointer moves on and the next round offers the remaining 448,576. An empty piece makes
        // no system call.
        while (nBytes > 0) {
            const ssize_t nWritten = ::write(mFile, pBytes, nBytes);
            if (nWritten < 0) {
                // A signal that arrived before anything was written is no error; the same bytes
                // are offered again.
                if (errno == EINTR) continue;
                return false;
            }
            pBytes += nWritten;
            nBytes -= static_cast<std::size_t>(nWritten);
        }
        return true;
    }
    bool Close()
    {
        // Closing twice is allowed, and the second call reports success.
        if (mFile < 0) return true;
        const bool ok = ::close(mFile) == 0;
        // Reset even when close() failed, so that the destructor does not close the descriptor
        // again.
        mFile = -1;
        return ok;
    }

private:
    int mFile;
};

// Flushes by path, after the writer has closed its own descriptor. A descriptor opened read-only
// is enough, because fsync works on the file and not on what was written through this handle. The
// same call with O_DIRECTORY commits directory entries.
bool SyncPath(const std::string& path, bool directory)
{
    const int handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (directory ? O_DIRECTORY : 0));
    if (handle < 0) return false;
    // Kept in a variable so that the handle is closed after a failed flush as well.
    const bool ok = ::fsync(handle) == 0;
    ::close(handle);
    return ok;
}

// "bench-out/a.xml" gives "bench-out"; a bare "a.xml" has no parent, and the current directory
// takes its place so that open() gets a usable path.
std::string DirectoryOf(const std::string& path)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}

// Removes the file of the previous run and commits the removal (the
// directory flushed), untimed: the next timed run should not pay for
// freeing the blocks a previous run of the other side wrote.
void RemoveSettled(const std::string& path)
{
    // A file that is not there is fine: the first round may find none, and the result is not
    // looked at.
    std::remove(path.c_str());
    SyncPath(DirectoryOf(path), true);
}

// pugixml's save through a writer of its interface that hands the file
// 1 MiB write() calls, as Write does: save_file goes through stdio, whose
// 4 KiB writes make the flush after them slower on this file system (64 MiB
// by dd: fsync 0.14 s after 4 KiB writes, 0.06 s after 1 MiB ones).
class VLargeWritesFile final : public pugi::xml_writer {
public:
    // Reserves the whole buffer at once. write() keeps the content within that size, so no append
    // has to reallocate during a timed run.
    explicit VLargeWritesFile(const std::string& path) : mSink(path) { mBuffer.reserve(kBufferBytes); }
    bool IsOpen() const { return mSink.IsOpen(); }
    void write(const void* pData, size_t nBytes) override
    {
        const char* pBytes = static_cast<const char*>(pData);
        // Flushes before the new piece is added, which keeps the bytes in order. With 1,000,000
        // bytes held and 100,000 arriving, the sum is above 1,048,576, so the first million goes
        // out and the new piece starts the next buffer.
        if (mBuffer.size() + nBytes > kBufferBytes) Flush();
        // A piece as large as the buffer goes straight to the file. The buffer is empty at this
        // point: had it held anything, the sum above would have exceeded the limit and flushed it.
        if (nBytes >= kBufferBytes)
            mOk = mSink.Write(pBytes, nBytes) && mOk;
        else
            mBuffer.append(pBytes, nBytes);
    }
    // Has to be called once the save is done. The destructor closes the file through mSink but
    // does not write what is still in mBuffer.
    bool Close()
    {
        Flush();
        // The close stands first, so that it happens even when an earlier write failed.
        return mSink.Close() && mOk;
    }

private:
    static constexpr std::size_t kBufferBytes = 1u << 20;
    void Flush()
    {
        // The write stands left of && and so runs regardless of mOk, while a false mOk stays false
        // from then on.
        if (!mBuffer.empty()) mOk = mSink.Write(mBuffer.data(), mBuffer.size()) && mOk;
        mBuffer.clear();
    }
    VPosixFileSink mSink;
    std::string mBuffer;
    // pugixml's write callback returns nothing, so a failure is remembered here until Close can
    // report it.
    bool mOk = true;
};

// pugixml's save with no file: its walk and escaping alone.
class VDiscardWriter final : public pugi::xml_writer {
public:
    // The same role for pugixml that VDiscardSink has for our side, so the pair without files
    // compares like with like.
    void write(const void*, size_t nBytes) override { mnBytes += nBytes; }
    std::uint64_t mnBytes = 0;
};

// pugixml's save with the durability Write has: the file, then its directory.
bool SavePugixml(pugi::xml_document& document, const std::string& path, bool sync, bool largeWrites = false)
{
    // The two branches differ in how the bytes reach the file; indent, format and encoding are the
    // same, and RunDurableSize checks that the resulting file sizes agree.
    if (largeWrites) {
        VLargeWritesFile file(path);
        if (!file.IsOpen()) return false;
        document.save(file, "  ", pugi::format_default, pugi::encoding_utf8);
        if (!file.Close()) return false;
    } else if (!document.save_file(path.c_str(), "  ", pugi::format_default, pugi::encoding_utf8)) {
        return false;
    }
    // Flushes only after the file is closed and complete, the content before the directory entry
    // that names it. Without sync a finished save is already a success.
    return !sync || (SyncPath(path, false) && SyncPath(DirectoryOf(path), true));
}

bool WriteDocumentToFile(NMDX40::VMdx& model, const std::string& path)
{
    VPosixFileSink sink(path);
    if (!sink.IsOpen()) return false;
    const bool ok = NRoMDX30Writer::WriteDocument(model, sink, NRoMDX30Writer::LayoutIndented) ==
                    NRoMDX30Writer::DocumentWritten;
    // Close comes first so that it is not skipped when the document failed, and its own error
    // counts as a failed write.
    return sink.Close() && ok;
}

// The process's processor time, its waits (voluntary context switches: a
// lock, the disk) and its preemptions (involuntary ones: other processes on
// a shared machine), and its page faults.
struct VUsage {
    double processorSeconds = 0;
    double nWaits = 0;
    double nPreemptions = 0;
    double nPageFaults = 0;

    // RUSAGE_SELF covers all threads of the process, those already joined included. RunThreads can
    // therefore take the second reading after its threads have ended.
    static VUsage Now()
    {
        struct rusage usage {};
        ::getrusage(RUSAGE_SELF, &usage);
        VUsage now;
        // User and system time together: 1.25 s in the program and 0.50 s in the kernel give 1.75
        // s. The microseconds are divided by 1e6 after the conversion to double, which keeps the
        // fraction.
        now.processorSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        now.nWaits = static_cast<double>(usage.ru_nvcsw);
        now.nPreemptions = static_cast<double>(usage.ru_nivcsw);
        now.nPageFaults = static_cast<double>(usage.ru_minflt + usage.ru_majflt);
        return now;
    }
    // Called on the later reading with the earlier one as argument. The counters only grow, so the
    // differences are not negative.
    VUsage Since(const VUsage& before) const
    {
        VUsage delta;
        delta.processorSeconds = processorSeconds - before.processorSeconds;
        delta.nWaits = nWaits - before.nWaits;
        delta.nPreemptions = nPreemptions - before.nPreemptions;
        delta.nPageFaults = nPageFaults - before.nPageFaults;
        return delta;
    }
};

#endif

// The model to measure: the generated one, or the same read back from its
// MDX 4.0 file (objects and texts in document order, as the converter has them).
std::unique_ptr<NMDX40::VMdx> ModelFor(std::size_t nUnits, std::uint64_t seed, const VRoundOptions& options,
                                       const std::string& name)
{
    // Null is returned when the file cannot be written or read back, after a line that says which;
    // both callers then give up.
    std::unique_ptr<NMDX40::VMdx> pModel = NBench::BuildModel(VModelShape{nUnits, seed});
    if (!options.readBack) return pModel;
    const std::string modelPath = options.directory + "/" + name + ".mdx40.xml";
    std::string note;
    if (!WriteMdx40File(*pModel, modelPath, note)) {
        std::printf("  %s\n", note.c_str());
        return nullptr;
    }
    // Frees the generated model before the reader builds the second one, so that the two do not
    // share the memory.
    pModel.reset();
    pModel = std::move(NMDX40::VMdxReader().ReadFile(modelPath).pModel);
    // The name is used again: RunThreadBench asks for several models under the same one, and each
    // call writes its own file first.
    std::remove(modelPath.c_str());
    if (!pModel) std::printf("  the reader rejects the MDX 4.0 file\n");
    return pModel;
}

// Shows the range beside the median, so that a noisy machine can be seen in the output. A median
// of 0.2 s for 64 MiB is 2.98 ns per byte; a size of 0 prints 0 instead of dividing by it.
void PrintTimes(const char* pName, const std::vector<double>& seconds, double bytes)
{
    const double median = MedianOf(seconds);
    std::printf("    %-44s %8.4f s (%.4f to %.4f) %7.2f ns/B\n", pName, median, MinOf(seconds), MaxOf(seconds),
                bytes > 0 ? median * 1e9 / bytes : 0);
}

} // namespace

bool RunDurableSize(std::size_t nUnits, double sizeMiB, const VRoundOptions& options)
{
#if defined(__linux__)
    std::unique_ptr<NMDX40::VMdx> pModel = ModelFor(nUnits, options.seed, options, "durable");
    if (!pModel) return false;
    // The document pugixml saves: ours, parsed (comments, PIs and declaration kept).
    pugi::xml_document document;
    double ourBytes = 0;
    {
        VStringSink sink;
        if (NRoMDX30Writer::WriteDocument(*pModel, sink, NRoMDX30Writer::LayoutIndented) !=
            NRoMDX30Writer::DocumentWritten)
            return false;
        ourBytes = static_cast<double>(sink.Bytes().size());
        // load_buffer works on a copy of its own, so the text in sink can be freed at the end of
        // this block and is not held during the timed runs.
        const pugi::xml_parse_result parsed = document.load_buffer(
            sink.Bytes().data(), sink.Bytes().size(),
            pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_declaration, pugi::encoding_utf8);
        if (!parsed) {
            std::printf("  pugixml cannot parse our document: %s\n", parsed.description());
            return false;
        }
    }
    const std::string ourPath = options.directory + "/durable-ours.mdx30.xml";
    const std::string peerPath = options.directory + "/durable-pugixml.mdx30.xml";
    NRoMDX30Writer::IRoMDX30Writer* pWriter = CreateRoMDX30Writer();
    // Warm-up of both, and the sizes.
    bool ok = WriteToFile(*pWriter, *pModel, ourPath) && SavePugixml(document, peerPath, false);
    // Read after the warm-up, which has just written this file. The check of the large writes and
    // pugixml's figures per byte both use it.
    const double peerBytes = FileBytes(peerPath);
    // Nine rounds up to 64 MiB, five above, unless --reps says otherwise.
    const int repetitions = options.repetitions > 0 ? options.repetitions : sizeMiB <= 64 ? 9 : 5;
    std::printf("\n%.0f MiB target, %s model: document %.1f MiB (pugixml's %.1f MiB, LF line ends), new files, %d runs\n",
                sizeMiB, options.readBack ? "read-back" : "generated", ourBytes / kMiB, peerBytes / kMiB, repetitions);

    if (ok) {
        // The writer of large write() calls gives save_file's bytes.
        ok = SavePugixml(document, ourPath, false, true) && FileBytes(ourPath) == peerBytes;
        if (!ok) std::printf("  pugixml's save with 1 MiB write()s gives other bytes than save_file\n");
    }
    // One entry per round in each list. PairRatios matches them by index, so every round has to
    // add exactly one value to each of the eight.
    std::vector<double> oursSynced, peerSynced, oursPlain, peerPlain, largeSynced, largePlain, oursNoFile, peerNoFile;
    // Ends at the first failure, since ok is also set inside the lambdas below.
    for (int r = 0; r < repetitions && ok; ++r) {
        // Each lambda clears its target untimed and then times a single write. In the assignments
        // the call stands before "&& ok", so the write happens in any case and an earlier failure
        // is not overwritten.
        auto ours = [&] {
            RemoveSettled(ourPath);
            oursSynced.push_back(SecondsOf([&] { ok = WriteToFile(*pWriter, *pModel, ourPath) && ok; }));
        };
        auto peer = [&] {
            RemoveSettled(peerPath);
            peerSynced.push_back(SecondsOf([&] { ok = SavePugixml(document, peerPath, true) && ok; }));
        };
        // The counterpart without flushes goes through WriteDocument and the plain sink, as the
        // Write interface brings its own file handling with it.
        auto oursNoSync = [&] {
            RemoveSettled(ourPath);
            oursPlain.push_back(SecondsOf([&] { ok = WriteDocumentToFile(*pModel, ourPath) && ok; }));
        };
        auto peerNoSync = [&] {
            RemoveSettled(peerPath);
            peerPlain.push_back(SecondsOf([&] { ok = SavePugixml(document, peerPath, false) && ok; }));
        };
        auto peerLarge = [&] {
            RemoveSettled(peerPath);
            largeSynced.push_back(SecondsOf([&] { ok = SavePugixml(document, peerPath, true, true) && ok; }));
        };
        auto peerLargeNoSync = [&] {
            RemoveSettled(peerPath);
            largePlain.push_back(SecondsOf([&] { ok = SavePugixml(document, peerPath, false, true) && ok; }));
        };
        // Nothing to remove here, as no file is involved. The difference from the runs with a file
        // shows what the file costs.
        auto oursDiscarded = [&] {
            VDiscardSink sink;
            oursNoFile.push_back(SecondsOf([&] {
                ok = NRoMDX30Writer::WriteDocument(*pModel, sink, NRoMDX30Writer::LayoutIndented) ==
                         NRoMDX30Writer::DocumentWritten &&
                     ok;
            }));
        };
        auto peerDiscarded = [&] {
            VDiscardWriter writer;
            peerNoFile.push_back(
                SecondsOf([&] { document.save(writer, "  ", pugi::format_default, pugi::encoding_utf8); }));
        };
        // A B, then B A: drift of the machine falls on both sides.
        if (r % 2 == 0) {
            // The comma operator runs these from left to right. In both orders the synced runs
            // come first, then the plain ones, then those without a file; only the order within
            // each group is reversed.
            ours(), peer(), peerLarge(), oursNoSync(), peerNoSync(), peerLargeNoSync(), oursDiscarded(), peerDiscarded();
        } else {
            peerLarge(), peer(), ours(), peerLargeNoSync(), peerNoSync(), oursNoSync(), peerDiscarded(), oursDiscarded();
        }
    }
    // Cleans up before ok is tested, so that a failed run also frees the writer and leaves no
    // documents behind.
    DestroyRoMDX30Writer(pWriter);
    std::remove(ourPath.c_str());
    std::remove(peerPath.c_str());
    if (!ok) {
        std::printf("  a write failed\n");
        return false;
    }
    std::printf("  synced (the file and its directory):\n");
    PrintTimes("Write", oursSynced, ourBytes);
    PrintTimes("pugixml save_file + fsync file + fsync dir", peerSynced, peerBytes);
    PrintTimes("pugixml save, 1 MiB write()s, + the fsyncs", largeSynced, peerBytes);
    std::printf("    Write / pugixml save_file, pair by pair:         ");
    // Ratios are formed per round and the median is taken of those. Times of {1.0, 2.0} against
    // {2.0, 2.5} give 0.50 and 0.80, so 0.65, where dividing the medians would give 0.67. A slow
    // round that hits both sides mostly cancels out this way.
    PrintRatio(PairRatios(oursSynced, peerSynced));
    std::printf("\n    Write / pugixml save with 1 MiB write()s:        ");
    PrintRatio(PairRatios(oursSynced, largeSynced));
    std::printf("\n  not synced:\n");
    PrintTimes("WriteDocument into a write() file sink", oursPlain, ourBytes);
    PrintTimes("pugixml save_file", peerPlain, peerBytes);
    PrintTimes("pugixml save, 1 MiB write()s", largePlain, peerBytes);
    std::printf("    WriteDocument / pugixml save_file, pair by pair: ");
    PrintRatio(PairRatios(oursPlain, peerPlain));
    std::printf("\n    WriteDocument / pugixml save, 1 MiB write()s:   ");
    PrintRatio(PairRatios(oursPlain, largePlain));
    std::printf("\n  no file (the walk, escaping and encoding alone):\n");
    PrintTimes("WriteDocument into a sink that drops the bytes", oursNoFile, ourBytes);
    PrintTimes("pugixml save into a writer that drops them", peerNoFile, peerBytes);
    std::printf("    WriteDocument / pugixml, pair by pair:           ");
    PrintRatio(PairRatios(oursNoFile, peerNoFile));
    // Differences of medians, not of pairs. For Write the figure covers all that Write does beyond
    // WriteDocument into the plain file sink, its renaming included.
    std::printf("\n  what the flushes cost (synced minus not synced, medians): Write %.4f s, pugixml save_file %.4f s, "
                "pugixml with 1 MiB write()s %.4f s\n",
                MedianOf(oursSynced) - MedianOf(oursPlain), MedianOf(peerSynced) - MedianOf(peerPlain),
                MedianOf(largeSynced) - MedianOf(largePlain));
    return true;
#else
    (void)nUnits;
    (void)sizeMiB;
    (void)options;
    std::printf("  the synced comparison is measured on Linux only\n");
    return false;
#endif
}

#if defined(__linux__)

namespace {

// The result of one release of the threads: wall time and processor use of the whole run, with the
// bytes summed over the threads.
struct VThreadRun {
    double seconds = 0;
    VUsage usage;
    double bytes = 0;
    bool ok = true;
};

// nThreads threads, thread i writing models[i] nWrites times, all released at once.
VThreadRun RunThreads(std::vector<std::unique_ptr<NMDX40::VMdx>>& models, int nThreads, int nWrites, bool toFiles,
                      const std::string& directory)
{
    // Thread and write number both go into the name, so no two writes of a run share a file.
    auto pathOf = [&](int thread, int write) {
        return directory + "/t" + std::to_string(thread) + "-" + std::to_string(write) + ".mdx30.xml";
    };
    // Old files are removed and the removal is flushed before the clock starts, for the same
    // reason as in RemoveSettled.
    if (toFiles) {
        for (int t = 0; t < nThreads; ++t)
            for (int w = 0; w < nWrites; ++w) std::remove(pathOf(t, w).c_str());
        SyncPath(directory, true);
    }
    std::atomic<bool> go{false};
    std::atomic<int> nReady{0};
    // One slot per thread, so the threads need no lock; the slots are read only after all threads
    // have been joined.
    std::vector<double> bytes(static_cast<std::size_t>(nThreads), 0);
    // char and not bool: a vector<bool> packs its elements into shared words, and threads that
    // write neighbouring elements would then race.
    std::vector<char> ok(static_cast<std::size_t>(nThreads), 1);
    std::vector<std::thread> threads;
    for (int t = 0; t < nThreads; ++t) {
        // t is captured by value, because the loop changes it while the threads are starting. The
        // rest is captured by reference and outlives the threads, which are joined in this
        // function.
        threads.emplace_back([&, t] {
            NMDX40::VMdx& model = *models[static_cast<std::size_t>(t)];
            NRoMDX30Writer::IRoMDX30Writer* pWriter = CreateRoMDX30Writer();
            // Counted after the writer exists, so that starting threads and creating engines
            // happen before the timed part.
            ++nReady;
            while (!go.load(std::memory_order_acquire)) std::this_thread::yield();
            for (int w = 0; w < nWrites; ++w) {
                if (toFiles) {
                    const std::string path = pathOf(t, w);
                    // &= keeps a 0 from an earlier write, so one failure marks the thread for the
                    // whole run.
                    ok[static_cast<std::size_t>(t)] &= WriteToFile(*pWriter, model, path) ? 1 : 0;
                    bytes[static_cast<std::size_t>(t)] += FileBytes(path);
                } else {
                    VDiscardSink sink;
                    ok[static_cast<std::size_t>(t)] &= NRoMDX30Writer::WriteDocument(model, sink, NRoMDX30Writer::LayoutIndented) ==
                                                               NRoMDX30Writer::DocumentWritten
                                                           ? 1
                                                           : 0;
                    bytes[static_cast<std::size_t>(t)] += static_cast<double>(sink.Bytes());
                }
            }
            DestroyRoMDX30Writer(pWriter);
        });
    }
    while (nReady.load() < nThreads) std::this_thread::yield();
    VThreadRun run;
    // Read when every thread has reported ready, so that the usage of their start-up is left out.
    const VUsage before = VUsage::Now();
    run.seconds = SecondsOf([&] {
        // The clock is already running when the threads are let go, and it stops when the last one
        // has been joined: the time is that of the slowest thread. The release store pairs with
        // the acquire load in the waiting loop.
        go.store(true, std::memory_order_release);
        for (std::thread& thread : threads) thread.join();
    });
    run.usage = VUsage::Now().Since(before);
    for (int t = 0; t < nThreads; ++t) {
        run.bytes += bytes[static_cast<std::size_t>(t)];
        run.ok = run.ok && ok[static_cast<std::size_t>(t)];
    }
    return run;
}

} // namespace

#endif

bool RunThreadBench(std::size_t nUnits, double sizeMiB, const std::vector<int>& threadCounts, int nWritesPerThread,
                    const VRoundOptions& options)
{
#if defined(__linux__)
    int nMax = 1;
    // Models are built for the largest count only; a run with fewer threads uses the first ones of
    // the same set, so RunThreads can index models by thread.
    for (int n : threadCounts) nMax = std::max(nMax, n);
    std::vector<std::unique_ptr<NMDX40::VMdx>> models;
    const double buildSeconds = SecondsOf([&] {
        for (int t = 0; t < nMax; ++t) {
            // Thread t gets the seed plus t, so the models are generated from different seeds
            // while their unit count is the same.
            models.push_back(ModelFor(nUnits, options.seed + static_cast<std::uint64_t>(t), options, "thread"));
            // Leaves the null at the end of the list, where the check below finds it, and does not
            // build the rest.
            if (!models.back()) return;
        }
    });
    if (static_cast<int>(models.size()) != nMax || !models.back()) return false;
    const std::string directory = options.directory + "/threads";
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    const int nRounds = options.repetitions > 0 ? options.repetitions : 5;
    const unsigned nProcessors = std::thread::hardware_concurrency();
    std::printf("\nthreads: %d models of about %.0f MiB of document each (%s, built in %.1f s), %d writes per thread, "
                "%d rounds; %u processors\n",
                nMax, sizeMiB, options.readBack ? "read back" : "generated", buildSeconds, nWritesPerThread, nRounds,
                nProcessors);
    // Memory only first, then real files: a lack of scaling in the second table that the first
    // does not show comes from the file side.
    for (const bool toFiles : {false, true}) {
        // Engines made, code and pages touched, before anything counts.
        if (!RunThreads(models, nMax, 1, toFiles, directory).ok) {
            std::printf("  a write failed\n");
            return false;
        }
        const std::size_t nCounts = threadCounts.size();
        // Indexed by position in threadCounts, then by round. The columns of the table are medians
        // over the inner lists.
        std::vector<std::vector<double>> throughput(nCounts), busy(nCounts), speedup(nCounts);
        std::vector<std::vector<double>> waits(nCounts), preemptions(nCounts), faults(nCounts), perProcessor(nCounts);
        // Each round runs every thread count once, so that a change in the machine's load does not
        // fall on one count alone.
        for (int round = 0; round < nRounds; ++round) {
            std::vector<double> thisRound(threadCounts.size(), 0);
            for (std::size_t i = 0; i < threadCounts.size(); ++i) {
                const VThreadRun run = RunThreads(models, threadCounts[i], nWritesPerThread, toFiles, directory);
                if (!run.ok) {
                    std::printf("  a write failed\n");
                    return false;
                }
                // Four threads with four writes of 16 MiB are 256 MiB; in 0.8 s that is 320 MiB/s.
                thisRound[i] = run.bytes / kMiB / run.seconds;
                throughput[i].push_back(thisRound[i]);
                // 3.0 s of processor time within 0.8 s of wall time means that 3.75 processors
                // were busy on average.
                busy[i].push_back(run.usage.processorSeconds / run.seconds);
                const double mib = run.bytes / kMiB;
                // Divided by the MiB written, because runs with more threads also write more;
                // plain counts could not be compared between the rows.
                waits[i].push_back(run.usage.nWaits / mib);
                preemptions[i].push_back(run.usage.nPreemptions / mib);
                faults[i].push_back(run.usage.nPageFaults / mib);
            }
            // A second pass, once the whole round is measured. A speed-up of 3.0 with 3.75
            // processors busy, against 1.0 for one thread, gives 3.0 / 3.75 = 0.80 per busy
            // processor. The first entry compares with itself and is 1.
            for (std::size_t i = 0; i < nCounts; ++i) {
                // Relates to the first count of the same round, which main requires to be 1.
                speedup[i].push_back(thisRound[i] / thisRound[0]);
                // On a shared machine the threads get the processors others
                // leave: the speed-up per processor they had tells a lock or
                // a shared resource from a lack of processors.
                perProcessor[i].push_back(speedup[i].back() / (busy[i].back() / busy[0].back()));
            }
        }
        std::printf("  %s\n", toFiles ? "Write into new files (each flushed, renamed, its directory flushed)"
                                      : "WriteDocument into a sink that drops the bytes");
        std::printf("    %7s %9s %22s %24s %12s %7s %7s %7s\n", "threads", "MiB/s", "vs 1 thread (range)",
                    "processors busy (range)", "per busy", "waits", "preempt", "faults");
        for (std::size_t i = 0; i < nCounts; ++i) {
            std::printf("    %7d %9.1f   %5.2fx (%.2f to %.2fx)   %5.2f (%.2f to %.2f)   %5.2f (%.2f to %.2f) %6.1f %7.1f %7.1f\n",
                        threadCounts[i], MedianOf(throughput[i]), MedianOf(speedup[i]), MinOf(speedup[i]),
                        MaxOf(speedup[i]), MedianOf(busy[i]), MinOf(busy[i]), MaxOf(busy[i]), MedianOf(perProcessor[i]),
                        MinOf(perProcessor[i]), MaxOf(perProcessor[i]), MedianOf(waits[i]), MedianOf(preemptions[i]),
                        MedianOf(faults[i]));
        }
        std::printf("    (processors busy: the process's processor time over the wall time; per busy: the speed-up over\n"
                    "    the processors busy against one thread's; waits, preempt, faults: voluntary and involuntary\n"
                    "    context switches and page faults of the process, per MiB written)\n");
    }
    // Takes the whole directory with all documents of the last runs; the names depend on thread
    // and write number, so deleting them one by one would need the same loops again.
    std::filesystem::remove_all(directory, error);
    return true;
#else
    (void)nUnits;
    (void)sizeMiB;
    (void)threadCounts;
    (void)nWritesPerThread;
    (void)options;
    // The false result makes main end with exit code 1, so a script notices that nothing was
    // measured.
    std::printf("  the thread benchmark runs on Linux only\n");
    return false;
#endif
}

} // namespace NBench
