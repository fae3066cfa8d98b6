#pragma once
// Sweeps over the OS layer's fault seam (os/OsFaults.h): a write is made once
// to learn the system calls it makes, then once more for each of those calls
// failing with each chosen error, and each time the test looks at what the
// user is left with. The tests link the layer's copy that has the seam.
#include "os/OsFaults.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace NTest {

using VCall = NRoMDX30Writer::NOs::NFault::VCall;

// The errors a sweep fails each call with: a failing disk, a full one, a
// refusal.
extern const std::vector<int> kSweepErrors;

// One call of a run made to fail.
struct VFault {
    VCall call;
    std::uint64_t nth; // of its kind, 1 for the first
    int error;
};

// "the 2nd fsync failing with EIO".
std::string FaultText(const VFault& fault);
// "EIO", "EINTR".
std::string ErrorName(int error);

// The calls an injection counted, in order.
std::vector<VCall> CallsOf(const NRoMDX30Writer::NOs::NFault::VInjection& injection);

// Each call of `calls` failing with each of `errors`, in the order of the calls.
std::vector<VFault> EachCallFailing(const std::vector<VCall>& calls, const std::vector<int>& errors);

// The calls whose failure no other way can make up for: the document's bytes
// on their way to the disk (written, read back for a copy, flushed, given
// their room and size). Another failure may find another way (a temporary
// file elsewhere, a copy in place) or be a warning.
bool CarriesTheDocument(VCall call);

// How the runs of one sweep ended, for the line the test prints: "a new
// file: 31 calls, 124 runs: 57 not written (11), 24 not opened (10), 43
// written (31 interrupted, 12 through another way)".
class VSweepTally {
public:
    explicit VSweepTally(std::string name) : mName(std::move(name)) {}
    void Calls(std::size_t nCalls) { mnCalls = nCalls; }
    // One run, by how it ended: a result code or exit code, and whether the
    // fault was an interruption.
    void Run(const std::string& ending, bool interrupted);
    std::size_t Runs() const { return mnRuns; }
    std::string Line() const;

private:
    std::string mName;
    std::size_t mnCalls = 0;
    std::size_t mnRuns = 0;
    std::size_t mnInterrupted = 0;
    std::map<std::string, std::size_t> mEndings;
};

// The directory for temporary files while one lives (TMPDIR; TMP on
// Windows), for the writes the test makes in its own process; the previous
// value afterwards.
class VTemporaryDirectoryVariable {
public:
    explicit VTemporaryDirectoryVariable(const std::string& path);
    ~VTemporaryDirectoryVariable();
    VTemporaryDirectoryVariable(const VTemporaryDirectoryVariable&) = delete;
    VTemporaryDirectoryVariable& operator=(const VTemporaryDirectoryVariable&) = delete;

private:
    bool mHad = false;
    std::string mPrevious;
};

// What a tree of files holds, to compare before and after a run: each entry
// by its path below `directory`, with its kind, mode, owner, number of names
// and content (a link: its target), POSIX; its kind and content on Windows.
std::map<std::string, std::string> TreeOf(const std::string& directory);
// The tree with the modes of its files left out: a mode the system refused is
// a warning, not a failure.
std::map<std::string, std::string> WithoutModes(std::map<std::string, std::string> tree);
// The differences between two trees, one line each ("out/a.xml: ... became
// ..."), empty when they are the same; contents are told by size only.
std::string TreeDifferences(const std::map<std::string, std::string>& expected,
                            const std::map<std::string, std::string>& actual);

} // namespace NTest
