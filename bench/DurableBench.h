#pragma once
// Write against pugixml's save with the same durability, and the same two
// without any flush to disk; and writes on several threads at once, each of
// its own model, against one thread. New files throughout.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace NBench {

struct VRoundOptions {
    std::string directory = "bench-out";
    std::uint64_t seed = 1;
    int repetitions = 0;     // 0: by size
    bool readBack = false;   // from the model read back from its MDX 4.0 file (the converter's case)
};

// For a model of nUnits units (about sizeMiB of document):
// - synced: Write (the temporary file flushed, renamed, its directory
//   flushed) against pugixml's save_file followed by an fsync of the file
//   and of its directory;
// - not synced: WriteDocument into a sink of plain write() calls against
//   save_file alone.
// The four are measured in turn in every repetition, the order of each
// pair swapped from one repetition to the next. Prints the medians and the
// range of the pair ratios; false when a write fails.
bool RunDurableSize(std::size_t nUnits, double sizeMiB, const VRoundOptions& options);

// Writes on 1, 2, 4, 8 ... threads (`threadCounts`), each thread with a
// model of its own of nUnits units: WriteDocument into a sink that drops the
// bytes, and Write into new files. Each thread writes its model
// `nWritesPerThread` times; the clock runs from the common start to the last
// thread's end. Every round measures every count in turn; the throughput of
// each count is divided by that of one thread in the same round.
bool RunThreadBench(std::size_t nUnits, double sizeMiB, const std::vector<int>& threadCounts, int nWritesPerThread,
                    const VRoundOptions& options);

} // namespace NBench
