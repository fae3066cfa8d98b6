#pragma once
// One run of the converter over all its inputs: each input is read, then
// written to its output; a failing input is reported and the others go on.
// With several jobs the inputs are converted in worker processes at the same
// time; what each prints is kept and printed in input order, as if they had
// been converted one after the other.
#include "IModelSource.h"
#include "ToolsCommon.h"
#include "OutputPlan.h"
#include "VInputResult.h"
#include "VOptions.h"
#include "VReporter.h"

#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "RoMDX30Writer/WriteDocument.h"
#include "os/OsFileSystem.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace NRoMDX30Writer {
class IRoMDX30Writer;
}
namespace NOrvaneSharedUtil {
namespace Logging {
class VDecoratedLogRecord;
}
} // namespace NOrvaneSharedUtil

namespace NMdx40To30 {

class VInvalidEnumLocator;

// Exit codes of the converter.
enum VExitCode : int {
    kExitSuccess = 0,      // every input was written (with --check: every input is valid)
    kExitInputErrors = 1,  // an input had errors; nothing was written for it
    kExitUsage = 2,        // the command line was wrong; nothing was read
    kExitOutputFailed = 3, // an input could not be read or an output not written (wins over 1)
};

struct VBatchSummary {
    std::size_t nInputs = 0;
    std::size_t nDone = 0;         // written, or valid with --check
    std::size_t nInputErrors = 0;  // not readable, not valid, or not convertible
    std::size_t nOutputErrors = 0; // read, but the output could not be written
    std::uint64_t nElements = 0;   // in the written documents
    std::uint64_t nBytes = 0;
    double seconds = 0.0;
    std::size_t nFindings = 0;     // what the documents cannot carry, references to nothing
    bool findingsFail = false;     // --werror: findings make the run fail
    std::size_t nUnreadable = 0;   // of nInputErrors, the inputs that could not be opened or read
    std::uint64_t nByKind[kFindingKinds] = {};  // the findings shown, by kind
};

// 0, 1 or 3 from what happened (a usage error never reaches a summary).
int ExitCodeFor(const VBatchSummary& summary);

// The last line of a batch: "mdx40to30: 2 of 3 inputs written (812 elements,
// 61234 bytes, 0.024 s); 1 with errors".
std::string SummaryLine(const VBatchSummary& summary, bool check);

class VBatch {
public:
    // Documents for "-o -" go to `documentOut`; everything else to `reporter`.
    VBatch(IModelSource& source, NRoMDX30Writer::IRoMDX30Writer& writer, VReporter& reporter,
           std::ostream& documentOut);
    ~VBatch();
    VBatch(const VBatch&) = delete;
    VBatch& operator=(const VBatch&) = delete;

    // Plans the outputs (a usage error ends the run at once with 2), converts
    // every input and prints the summary line; returns the exit code.
    int Run(const VOptions& options);
    const VBatchSummary& Summary() const { return mSummary; }
    // For a process that ends after Run: the model of a run with one input is
    // not freed but left to the system, which takes the whole process's
    // memory back at once (freeing a large model object by object costs
    // about a tenth of its conversion).
    void LeaveLastModelToExit() { mLeaveLastModel = true; }

    // What writes a document into a sink, with its downgrade report in the
    // same walk when pCheck is given (at most nMaxKept findings kept): the
    // library's WriteDocument, or a test's stand-in.
    using VDocumentWriter = NRoMDX30Writer::WriteResult (*)(NMDX40::VMdx&, NRoMDX30Writer::IByteSink&, int layout,
                                                            NRoMDX30Writer::VDowngradeCheck* pCheck,
                                                            std::size_t nMaxKept);
    void SetDocumentWriter(VDocumentWriter pWriter) { mDocumentWriter = pWriter; }
    // With -j, inputs on threads of this process, as on Windows, instead of
    // worker processes (for tests elsewhere).
    void SetTasksOnThreads(bool onThreads) { mTasksOnThreads = onThreads; }

private:
    using VOutcome = NMdx40To30::VOutcome;

    // What converting one input holds, on the thread that converts it.
    struct VTaskState {
        // What the input says, kept for its turn (Take).
        VInputMessages reporter;
        std::string currentInput;  // named by the library's log lines
        std::unique_ptr<VInvalidEnumLocator> pInvalidValues;  // of the model being written, with --log
        // The report made in the walk that writes the document, when it is.
        NRoMDX30Writer::VDowngradeCheck* pCheck = nullptr;
        std::size_t nMaxKept = 0;
        std::uint64_t nElements = 0;  // written by this input
        std::uint64_t nBytes = 0;
        std::size_t nFindings = 0;
        std::uint64_t nByKind[kFindingKinds] = {};
    };
    static VTaskState& Task();

    // Converts one input into its result; the summary is left as it was.
    VInputResult ConvertInput(const VTarget& target, const VOptions& options);
    VOutcome Convert(const VTarget& target, const VOptions& options);
    VOutcome WriteDocument(NMDX40::VMdx& model, const VTarget& target, int layout);
    bool WriteToFile(NMDX40::VMdx& model, const std::string& output, int layout);
    bool WriteToStandardOutput(NMDX40::VMdx& model, int layout);
    void OnLogRecord(const NOrvaneSharedUtil::Logging::VDecoratedLogRecord& record);
    void ReportReadErrors(const VReadResult& read, const std::string& input, const VOptions& options);
    // The findings of the input: what reading filled in, then the downgrade
    // report, made here or given (pCheck: made in the walk that wrote the
    // document, for nMaxKeptBy below).
    void ReportFindings(const VReadResult& read, const std::string& input, const VOptions& options,
                        const NRoMDX30Writer::VDowngradeCheck* pCheck = nullptr);
    // How many of the report's findings may be kept once those of reading are shown.
    std::size_t ReportFindingsRoom(const VReadResult& read, const VOptions& options) const;
    // Whether the document and its report can be made in one walk: not where
    // the library's Write must make the output's directory first.
    bool WritesInOneWalk(const VTarget& target) const;
    // Prints one input's lines, and counts and keeps what it gave.
    void Take(VInputResult& result);
    bool WriteReport(const std::string& path);
    bool WriteFindingsFile(const std::string& path);
    void ReportFileWarnings(const std::string& path, const std::vector<std::string>& warnings);
    NRoMDX30Writer::NOs::VOutputFile::VOptions FileOptions() const;
    void SyncOutputDirectories(const std::vector<VTarget>& targets);

    IModelSource& mSource;
    NRoMDX30Writer::IRoMDX30Writer& mWriter;
    VReporter& mConsole;

    std::ostream& mDocumentOut;
    VBatchSummary mSummary;
    bool mLeaveLastModel = false;
    bool mLeaveThisModel = false; // the run has one input and mLeaveLastModel
    std::vector<std::string> mFindingsJson;  // one JSON object per finding and error, with --report
    VDocumentWriter mDocumentWriter;
    bool mSync = true;  // not --no-sync
    bool mTasksOnThreads = false;
};

} // namespace NMdx40To30
