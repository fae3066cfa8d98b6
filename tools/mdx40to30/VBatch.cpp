#include "VBatch.h"

#include "InputFindings.h"
#include "InvalidEnumValues.h"
#include "OsWorkers.h"
#include "FindingJson.h"
#include "ReportJson.h"
#include "ShownName.h"
#include "TextUtf8.h"
#include "VModelIndex.h"

#include "os/OsFileSystem.h"
#include "os/OsPaths.h"
#include "RoLogging/VLogging.h"
#include "RoMDX30Writer/DowngradeReport.h"
#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "RoMDX30Writer/TemporaryFiles.h"
#include "RoMDX30Writer/WriteDocument.h"
#include "RoMDX30Writer/WriteOutcome.h"
#include "RoMDX40Model/MdxModel.h"
#include "RoMDX40Model/VMdxSchema.h"

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <new>
#include <ostream>
#include <sstream>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace NMdx40To30 {

namespace {

using NOrvaneSharedUtil::Logging::VDecoratedLogRecord;
using NOrvaneSharedUtil::Logging::VLogging;

// The library's log, handed to `handle` while a batch runs; the previous
// settings come back afterwards.
class VLogRedirect {
public:
    VLogRedirect(bool enabled, int level, VLogging::VSink handle) : mActive(enabled)
    {
        if (!mActive) return;
        VLogging& logging = VLogging::GetInstance();
        mWasEnabled = logging.IsEnabled();
        mPreviousLevel = logging.GetGlobalLogLevel();
        mPreviousMask = logging.GetGlobalLogGroupMask();
        mPreviousSink = logging.SetSink([handle, level](const VDecoratedLogRecord& record) {
            // Some records are logged whenever logging is on, whatever the level.
            if (record.GetSeverity() <= level) handle(record);
        });
        logging.SetGlobalLogLevel(level);
        logging.SetGlobalLogGroupMask(0xFFFFFFFFu);
        logging.SetEnabled(true);
    }
    ~VLogRedirect()
    {
        if (!mActive) return;
        VLogging& logging = VLogging::GetInstance();
        logging.SetEnabled(mWasEnabled);
        logging.SetGlobalLogLevel(mPreviousLevel);
        logging.SetGlobalLogGroupMask(mPreviousMask);
        logging.SetSink(mPreviousSink);
    }
    VLogRedirect(const VLogRedirect&) = delete;
    VLogRedirect& operator=(const VLogRedirect&) = delete;

private:
    bool mActive;
    bool mWasEnabled = false;
    std::int32_t mPreviousLevel = 0;
    std::uint32_t mPreviousMask = 0;
    VLogging::VSink mPreviousSink;
};

NRoMDX30Writer::WriteResult WriteWithLibrary(NMDX40::VMdx& model, NRoMDX30Writer::IByteSink& sink, int layout,
                                             NRoMDX30Writer::VDowngradeCheck* pCheck, std::size_t nMaxKept)
{
    if (pCheck) return NRoMDX30Writer::WriteDocument(model, sink, layout, *pCheck, nMaxKept);
    return NRoMDX30Writer::WriteDocument(model, sink, layout);
}

std::string Plural(std::uint64_t n, const char* pWord)
{
    return std::to_string(n) + " " + pWord + (n == 1 ? "" : "s");
}

std::string Counts(std::uint64_t nElements, std::uint64_t nBytes)
{
    return Plural(nElements, "element") + ", " + Plural(nBytes, "byte");
}

// What went wrong, with the system's reason where it gave one:
// "cannot open the output file for writing: Permission denied".
std::string WriteFailure(NRoMDX30Writer::WriteResult result, const std::string& reason)
{
    const std::string because = reason.empty() ? std::string() : ": " + reason;
    if (result == NRoMDX30Writer::FileNotOpened) return "cannot open the output file for writing" + because;
    if (result == NRoMDX30Writer::FileNotWritten)
        return "writing the output file failed" + because;
    return "the document was not written (result " + std::to_string(static_cast<int>(result)) + ")" + because;
}

static_assert(static_cast<std::size_t>(NRoMDX30Writer::FindingKind::VersionMismatch) + 1 == kFindingKinds,
              "a new kind of finding is counted too");

// --no-warn: a kind that is neither shown nor counted.
bool Suppressed(const VOptions& options, NRoMDX30Writer::FindingKind kind)
{
    return std::find(options.noWarn.begin(), options.noWarn.end(), static_cast<int>(kind)) != options.noWarn.end();
}

bool AllSuppressed(const VOptions& options)
{
    for (std::size_t k = 0; k < kFindingKinds; ++k)
        if (!Suppressed(options, static_cast<NRoMDX30Writer::FindingKind>(k))) return false;
    return true;
}

// Memory running out is no fault of the input (the same input may convert on
// a machine with more memory): the output is not written, exit code 3.
VOutcome OutOfMemory(VInputMessages& messages, const std::string& file, const std::string& doing)
{
    messages.Error({file, 0, 0, "out of memory while " + doing});
    return VOutcome::OutputError;
}

} // namespace

int ExitCodeFor(const VBatchSummary& summary)
{
    if (summary.nOutputErrors > 0 || summary.nUnreadable > 0) return kExitOutputFailed;
    if (summary.nInputErrors > 0) return kExitInputErrors;
    if (summary.findingsFail && summary.nFindings > 0) return kExitInputErrors;
    return kExitSuccess;
}

std::string SummaryLine(const VBatchSummary& summary, bool check)
{
    std::ostringstream seconds;
    seconds.setf(std::ios::fixed);
    seconds.precision(3);
    seconds << summary.seconds << " s";

    std::string line = "mdx40to30: " + std::to_string(summary.nDone) + " of " + Plural(summary.nInputs, "input");
    if (check)
        line += " valid (" + seconds.str() + ")";
    else
        line += " written (" + Counts(summary.nElements, summary.nBytes) + ", " + seconds.str() + ")";
    if (summary.nInputErrors > 0) line += "; " + std::to_string(summary.nInputErrors) + " with errors";
    if (summary.nOutputErrors > 0) line += "; " + std::to_string(summary.nOutputErrors) + " not written";
    // Of more than one kind: how many of each, most first.
    std::vector<std::pair<std::uint64_t, std::string>> kinds;
    std::uint64_t nOfKinds = 0;
    for (std::size_t k = 0; k < kFindingKinds; ++k) {
        if (summary.nByKind[k] == 0) continue;
        kinds.emplace_back(summary.nByKind[k],
                           NRoMDX30Writer::FindingKindName(static_cast<NRoMDX30Writer::FindingKind>(k)));
        nOfKinds += summary.nByKind[k];
    }
    std::string byKind;
    if (kinds.size() > 1) {
        std::sort(kinds.begin(), kinds.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        for (std::size_t i = 0; i < kinds.size(); ++i)
            byKind += (i ? ", " : "") + std::to_string(kinds[i].first) + " " + kinds[i].second;
        if (nOfKinds < summary.nFindings) byKind += ", " + std::to_string(summary.nFindings - nOfKinds) + " not shown";
    }
    if (summary.nFindings > 0 && summary.findingsFail)
        line += "; " + Plural(summary.nFindings, "error") +
                (summary.nFindings == 1 ? " (a warning treated as an error" : " (warnings treated as errors") +
                (byKind.empty() ? "" : ": " + byKind) + ")";
    else if (summary.nFindings > 0)
        line += "; " + Plural(summary.nFindings, "finding") + (byKind.empty() ? "" : " (" + byKind + ")");
    return line;
}

VBatch::VBatch(IModelSource& source, NRoMDX30Writer::IRoMDX30Writer& writer, VReporter& reporter,
               std::ostream& documentOut)
    : mSource(source), mWriter(writer), mConsole(reporter), mDocumentOut(documentOut),
      mDocumentWriter(&WriteWithLibrary)
{
}

VBatch::~VBatch() = default;

VBatch::VTaskState& VBatch::Task()
{
    // Per thread: inputs converted on threads at once each have their own.
    thread_local VTaskState state;
    return state;
}

int VBatch::Run(const VOptions& options)
{
    mSummary = VBatchSummary();
    mSummary.findingsFail = options.werror;
    mSync = !options.noSync;
    mFindingsJson.clear();
    const VPlan plan = PlanOutputs(options);
    if (!plan.error.empty()) {
        mConsole.Error({"mdx40to30", 0, 0, plan.error});
        return kExitUsage;
    }

    const auto start = std::chrono::steady_clock::now();
    VLogRedirect log(options.log, options.logLevel, [this](const VDecoratedLogRecord& record) { OnLogRecord(record); });
    const std::vector<VTarget>& targets = plan.targets;
    const std::size_t nTargets = targets.size();
    mSummary.nInputs = nTargets;
    mLeaveThisModel = mLeaveLastModel && nTargets == 1;
    // Results wait here until every input before them has been printed. With
    // one job the tasks run here, one after the other, through the same steps.
    std::vector<VInputResult> waiting(nTargets);
    std::vector<bool> finished(nTargets, false);
    std::size_t nNext = 0;
    std::size_t nFinished = 0;
    if (nTargets > 0) mConsole.Progress(0, nTargets, InputName(targets[0].input));
    const auto runTasks = mTasksOnThreads && options.jobs > 1 && nTargets > 1 ? &NOs::RunTasksOnThreads : &NOs::RunTasks;
    runTasks(
        nTargets, options.jobs,
        [&](std::size_t i) {
            try {
                return Encode(ConvertInput(targets[i], options));
            } catch (const std::bad_alloc&) {
                // Too many lines to encode: one line that says so stands for them.
                VInputResult result;
                Task().reporter.Start(result, !options.reportFile.empty());
                result.outcome = OutOfMemory(Task().reporter, InputName(targets[i].input), "converting the input");
                return Encode(result);
            }
        },
        [&](std::size_t i, NOs::VTaskEnd& end) {
            VInputResult& result = waiting[i];
            bool decoded = false;
            try {
                decoded = end.done && Decode(end.result, result);
            } catch (const std::bad_alloc&) {
                end.outOfMemory = true;
                end.failure = "this process could not take its result";
            }
            std::string().swap(end.result);  // decoded: the bytes are no longer needed
            if (!decoded) {
                result = VInputResult();
                Task().reporter.Start(result, !options.reportFile.empty());
                const std::string name = InputName(targets[i].input);
                if (end.outOfMemory) {
                    result.outcome = OutOfMemory(Task().reporter, name, "converting the input: " + end.failure);
                } else {
                    const std::string why = end.done ? "its worker process sent no whole result" : end.failure;
                    Task().reporter.Error({name, 0, 0, "cannot convert the input: " + why});
                    result.outcome = VOutcome::InputError;
                }
            }
            finished[i] = true;
            ++nFinished;
            for (; nNext < nTargets && finished[nNext]; ++nNext) {
                Take(waiting[nNext]);
                waiting[nNext] = VInputResult();
            }
            if (nNext < nTargets) mConsole.Progress(nFinished, nTargets, InputName(targets[nNext].input));
        });
    mConsole.EndProgress();
    if (!options.check) SyncOutputDirectories(targets);
    if (!options.reportFile.empty() && !WriteReport(options.reportFile)) ++mSummary.nOutputErrors;
    mSummary.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    mConsole.Info(SummaryLine(mSummary, options.check));
    return ExitCodeFor(mSummary);
}

VInputResult VBatch::ConvertInput(const VTarget& target, const VOptions& options)
{
    VInputResult result;
    Task().reporter.Start(result, !options.reportFile.empty());
    Task().currentInput = InputName(target.input);
    Task().nElements = 0;
    Task().nBytes = 0;
    Task().nFindings = 0;
    for (std::uint64_t& n : Task().nByKind) n = 0;
    try {
        result.outcome = Convert(target, options);
    } catch (const std::bad_alloc&) {
        result.outcome = OutOfMemory(Task().reporter, InputName(target.input), "converting the input");
    } catch (const std::exception& error) {
        Task().reporter.Error({InputName(target.input), 0, 0, std::string("cannot convert the input: ") + error.what()});
        result.outcome = VOutcome::InputError;
    }
    result.nElements = Task().nElements;
    result.nBytes = Task().nBytes;
    result.nFindings = Task().nFindings;
    for (std::size_t k = 0; k < kFindingKinds; ++k) result.nByKind[k] = Task().nByKind[k];
    return result;
}

void VBatch::Take(VInputResult& result)
{
    // A few writes for many lines, but never a copy of them all: an input
    // with many findings may have taken most of the memory there is.
    constexpr std::size_t kBlockBytes = 64 * 1024;
    std::string lines;
    for (const VInputLine& line : result.lines) {
        if (line.info && mConsole.IsQuiet()) continue;
        lines += line.text;
        lines += '\n';
        if (lines.size() >= kBlockBytes) {
            mConsole.Block(lines);
            lines.clear();
        }
    }
    mConsole.Block(lines);
    switch (result.outcome) {
    case VOutcome::Done: ++mSummary.nDone; break;
    case VOutcome::InputError: ++mSummary.nInputErrors; break;
    case VOutcome::Unreadable:
        ++mSummary.nInputErrors;
        ++mSummary.nUnreadable;
        break;
    case VOutcome::OutputError: ++mSummary.nOutputErrors; break;
    }
    mSummary.nElements += result.nElements;
    mSummary.nBytes += result.nBytes;
    mSummary.nFindings += result.nFindings;
    for (std::size_t k = 0; k < kFindingKinds; ++k) mSummary.nByKind[k] += result.nByKind[k];
    for (std::string& entry : result.reportEntries) mFindingsJson.push_back(std::move(entry));
}

namespace {

// The model that LeaveLastModelToExit spares; held here so that leak checkers see it still reachable.
NMDX40::VMdx*& ModelLeftForExit()
{
    static NMDX40::VMdx* spModel = nullptr;
    return spModel;
}

} // namespace

VBatch::VOutcome VBatch::Convert(const VTarget& target, const VOptions& options)
{
    const std::string input = InputName(target.input);
    VReadResult read;
    // However Convert is left.
    struct VLeaveToExit {
        VReadResult& read;
        bool leave;
        ~VLeaveToExit()
        {
            if (leave && read.pModel) ModelLeftForExit() = read.pModel.release();
        }
    } const leaveToExit{read, mLeaveThisModel};
    try {
        VReadRequest request;
        request.strict = options.strict;
        request.nMaxErrors = options.maxErrors;
        request.nMaxFilledIn = options.maxWarnings;
        read = mSource.Read(target.input, request);
    } catch (const std::bad_alloc&) {
        return OutOfMemory(Task().reporter, input, "reading the input");
    } catch (const std::exception& error) {
        Task().reporter.Error({input, 0, 0, std::string("cannot read the input: ") + error.what()});
        return VOutcome::InputError;
    }
    if (read.outOfMemory) {
        for (const VDiagnostic& error : read.errors) Task().reporter.Error(error);
        return OutOfMemory(Task().reporter, input, "reading the input");
    }
    if (!read.errors.empty() || !read.pModel) {
        ReportReadErrors(read, input, options);
        // A file a list names that is not there: where the list names it.
        if (read.unreadable && !target.origin.empty()) {
            const std::size_t nColon = target.origin.rfind(':');
            const VDiagnostic note{target.origin.substr(0, nColon),
                                   static_cast<unsigned int>(std::stoul(target.origin.substr(nColon + 1))), 0,
                                   QuotedName(input) + " is listed here"};
            Task().reporter.Diagnostic(note, "note");
            Task().reporter.ReportEntry(DiagnosticJson(note, "note"));
        }
        return read.unreadable ? VOutcome::Unreadable : VOutcome::InputError;
    }
    // The version the documents are to carry, before the check judges it.
    if (options.setVersion) read.pModel->SetVersion(WideFromUtf8(options.version));
    const bool oneWalk = !options.check && WritesInOneWalk(target);
    if (!oneWalk) {
        // Before Write, which moves the root's comment out of the model.
        try {
            ReportFindings(read, input, options);
        } catch (const std::bad_alloc&) {
            return OutOfMemory(Task().reporter, input, "checking the model");
        }
    }
    if (options.check) {
        // With --werror a finding is an error: such an input is not valid.
        if (options.werror && Task().nFindings > 0) return VOutcome::InputError;
        Task().reporter.Info(ShownName(input) + ": valid");
        return VOutcome::Done;
    }
    // In one walk, what the write says (the library's log, "wrote") is held
    // apart and comes after the findings, as when the report walked first.
    VInputResult* const pMessages = Task().reporter.Result();
    const bool keepReport = Task().reporter.KeepsReport();
    VInputResult written;
    NRoMDX30Writer::VDowngradeCheck check;
    struct VOneWalk {
        VBatch& batch;
        VInputResult* pMessages;
        bool keepReport;
        ~VOneWalk()
        {
            batch.Task().pCheck = nullptr;
            batch.Task().pInvalidValues.reset();
            batch.Task().reporter.Start(*pMessages, keepReport);
        }
    } const oneWalkEnd{*this, pMessages, keepReport};
    if (oneWalk) {
        // Without a kind left to report, the walk only writes.
        if (!AllSuppressed(options)) Task().pCheck = &check;
        Task().nMaxKept = ReportFindingsRoom(read, options);
        Task().reporter.Start(written, keepReport);
    }
    VOutcome outcome = VOutcome::Done;
    try {
        // Log lines about invalid values name the element they were read from.
        if (options.log) Task().pInvalidValues = std::make_unique<VInvalidEnumLocator>(FindInvalidEnumValues(*read.pModel));
        outcome = WriteDocument(*read.pModel, target, options.layout);
    } catch (const std::bad_alloc&) {
        outcome = OutOfMemory(Task().reporter, input, "writing the document");
    } catch (const std::exception& error) {
        // The model could not be converted (a part it promises is missing).
        Task().reporter.Error({input, 0, 0, std::string("cannot convert the model: ") + error.what()});
        outcome = VOutcome::InputError;
    }
    if (!oneWalk) return outcome;
    Task().reporter.Start(*pMessages, keepReport);
    if (outcome != VOutcome::InputError) {
        try {
            ReportFindings(read, input, options, &check);
        } catch (const std::bad_alloc&) {
            outcome = OutOfMemory(Task().reporter, input, "checking the model");
        }
    }
    for (VInputLine& line : written.lines) pMessages->lines.push_back(std::move(line));
    for (std::string& entry : written.reportEntries) pMessages->reportEntries.push_back(std::move(entry));
    return outcome;
}


void VBatch::ReportReadErrors(const VReadResult& read, const std::string& input, const VOptions& options)
{
    for (const VDiagnostic& error : read.errors) Task().reporter.Error(error);
    if (read.errors.empty()) Task().reporter.Error({input, 0, 0, "no model was read"});
    if (read.nErrorsNotKept > 0) {
        const VDiagnostic note{input, 0, 0,
                               Plural(read.nErrorsNotKept, "more error") + " not shown (--max-errors " +
                                   std::to_string(options.maxErrors) + ")"};
        Task().reporter.Diagnostic(note, "note");
        Task().reporter.ReportEntry(DiagnosticJson(note, "note"));
    }
}

// The first --max-warnings findings of the input are printed (and reported);
// the rest are counted, never built. Reading's and the report's each come in
// document order, so the first of both together are among the first of each:
// the check keeps no more than that many.
std::size_t VBatch::ReportFindingsRoom(const VReadResult&, const VOptions& options) const
{
    return options.maxWarnings;
}

void VBatch::ReportFindings(const VReadResult& read, const std::string& input, const VOptions& options,
                            const NRoMDX30Writer::VDowngradeCheck* pCheck)
{
    const char* pSeverity = options.werror ? "error" : "warning";
    std::size_t nShown = 0;
    const auto show = [&](const NRoMDX30Writer::VFinding& finding, VDiagnostic& where) {
        where.message =
            finding.path + ": " + finding.message + " [" + NRoMDX30Writer::FindingKindName(finding.kind) + "]";
        Task().reporter.Diagnostic(where, pSeverity);
        if (Task().reporter.KeepsReport()) Task().reporter.ReportEntry(FindingJson(finding, where, pSeverity));
        ++Task().nByKind[static_cast<std::size_t>(finding.kind)];
        ++nShown;
    };
    const bool filledInShown = !Suppressed(options, NRoMDX30Writer::FindingKind::MandatoryMemberMissing);
    std::size_t nNotShown = filledInShown ? read.nFilledInNotKept : 0;
    std::vector<VPlacedFinding> kept;
    VReadPaths paths(*read.pModel);
    if (filledInShown) kept = FilledInFindings(read, input, paths);
    for (VPlacedFinding& dropped : DroppedMarkupFindings(read, input, paths))
        if (!Suppressed(options, dropped.finding.kind)) kept.push_back(std::move(dropped));
    if (!Suppressed(options, NRoMDX30Writer::FindingKind::CommentDropped) ||
        !Suppressed(options, NRoMDX30Writer::FindingKind::ProcessingInstructionsDropped))
        nNotShown += read.nDroppedMarkupNotKept;
    NRoMDX30Writer::VDowngradeCheck made;
    if (!pCheck && !AllSuppressed(options))
        made = NRoMDX30Writer::CheckDowngrade(*read.pModel, ReportFindingsRoom(read, options));
    const NRoMDX30Writer::VDowngradeCheck& check = pCheck ? *pCheck : made;
    for (const NRoMDX30Writer::VFinding& finding : check.findings)
        if (!Suppressed(options, finding.kind)) kept.push_back({finding, PlaceOf(read, finding.pElement, input)});
    nNotShown += check.nNotKept;
    SortByPlace(kept);
    if (kept.size() > options.maxWarnings) {
        nNotShown += kept.size() - options.maxWarnings;
        kept.resize(options.maxWarnings);
    }
    for (VPlacedFinding& placed : kept) show(placed.finding, placed.where);
    if (nNotShown > 0) {
        const VDiagnostic note{input, 0, 0,
                               Plural(nNotShown, "more finding") + " not shown (--max-warnings " +
                                   std::to_string(options.maxWarnings) + ")"};
        Task().reporter.Diagnostic(note, "note");
        Task().reporter.ReportEntry(DiagnosticJson(note, "note"));
    }
    Task().nFindings += nShown + nNotShown;
}

bool VBatch::WriteReport(const std::string& path)
{
    if (path == kStandardOutput) {
        const std::string json = JsonArrayText(mFindingsJson);
        errno = 0;
        mDocumentOut.write(json.data(), static_cast<std::streamsize>(json.size()));
        mDocumentOut.flush();
        if (mDocumentOut) return true;
        // Standard output is the C library's stream underneath: its reason is errno's.
        const int nError = errno;
        mConsole.Error({"<stdout>", 0, 0,
                        "writing the report to standard output failed" +
                            (nError != 0 ? std::string(": ") + std::strerror(nError) : std::string())});
        return false;
    }
    VInputResult messages;
    Task().reporter.Start(messages, false);
    const bool written = WriteFindingsFile(path);
    for (const VInputLine& line : messages.lines) mConsole.Line(line.text);
    return written;
}

// All findings of the batch as one JSON array, written whole or not at all.
bool VBatch::WriteFindingsFile(const std::string& path)
{
    const std::string json = JsonArrayText(mFindingsJson);
    // Through the same rules as the documents: a fresh temporary file of its
    // own beside the report, renamed over it; links followed, never a fixed
    // name another run could share or plant a link at.
    const std::wstring wide = WideFromUtf8(path);
    NRoMDX30Writer::NOs::VOutputFile file;
    NRoMDX30Writer::NOs::VOutputFile::VOptions options;
    options.expandLineFeeds = false;
    options.syncFile = mSync;
    options.syncDirectory = mSync;
    if (!file.Open(wide.c_str(), options) || !file.Write(json.data(), json.size()) || !file.Commit()) {
        Task().reporter.Error({path, 0, 0, "cannot write the report file: " + file.FailureReason()});
        return false;
    }
    ReportFileWarnings(path, file.Warnings());
    return true;
}

// What an output could not keep of the file it replaced: the file is written,
// so these are warnings, never counted as findings nor made errors by --werror.
void VBatch::ReportFileWarnings(const std::string& path, const std::vector<std::string>& warnings)
{
    for (const std::string& warning : warnings) Task().reporter.Warning({path, 0, 0, warning});
}

void VBatch::OnLogRecord(const VDecoratedLogRecord& record)
{
    const std::string severity = NOrvaneSharedUtil::Logging::SeverityName(record.GetSeverity());
    // The library's text may hold a name (of a directory it made): shown as one.
    const std::string text = Utf8FromWide(record.GetText());
    const VInvalidEnumValue* pValue = Task().pInvalidValues ? Task().pInvalidValues->Locate(text) : nullptr;
    if (pValue)
        Task().reporter.Diagnostic({Task().currentInput, pValue->line, 0, ShownName(text) + " in '" + pValue->element + "'"},
                             severity.c_str());
    else
        Task().reporter.Diagnostic({Task().currentInput, 0, 0, ShownName(text)}, severity.c_str());
}

VBatch::VOutcome VBatch::WriteDocument(NMDX40::VMdx& model, const VTarget& target, int layout)
{
    const bool toStandardOutput = target.output == kStandardOutput;
    try {
        if (toStandardOutput ? !WriteToStandardOutput(model, layout) : !WriteToFile(model, target.output, layout))
            return VOutcome::OutputError;
    } catch (const std::bad_alloc&) {
        return OutOfMemory(Task().reporter, toStandardOutput ? "<stdout>" : target.output, "writing the document");
    }
    // The library counted what it wrote: nothing is read back (standard
    // output, a FIFO or a device could not be).
    const NRoMDX30Writer::VWriteOutcome outcome = NRoMDX30Writer::LastWriteOutcome();
    const std::string counts = Counts(outcome.nElements, outcome.nBytes);
    Task().reporter.Info(toStandardOutput ? "wrote standard output (" + counts + ")"
                                    : "wrote " + ShownName(target.output) + " (" + counts + ")");
    Task().nElements += outcome.nElements;
    Task().nBytes += outcome.nBytes;
    return VOutcome::Done;
}

namespace {

// The document's bytes into an output file, whose line ends they carry already.
class VFileSink final : public NRoMDX30Writer::IByteSink {
public:
    explicit VFileSink(NRoMDX30Writer::NOs::VOutputFile& file) : mFile(file) {}
    bool Write(const char* pBytes, std::size_t nBytes) override { return mFile.WriteAsIs(pBytes, nBytes); }

private:
    NRoMDX30Writer::NOs::VOutputFile& mFile;
};

// The document's bytes into a stream (standard output in tests).
class VStreamSink final : public NRoMDX30Writer::IByteSink {
public:
    explicit VStreamSink(std::ostream& out) : mOut(out) {}
    bool Write(const char* pBytes, std::size_t nBytes) override
    {
        mOut.write(pBytes, static_cast<std::streamsize>(nBytes));
        return static_cast<bool>(mOut);
    }

private:
    std::ostream& mOut;
};

// Bytes nobody is to have: the walk of a document whose file could not be
// opened still runs, for what it logs.
class VNoSink final : public NRoMDX30Writer::IByteSink {
public:
    bool Write(const char*, std::size_t) override { return true; }
};

// Whether the output's directory is still to be made.
bool DirectoryIsMissing(const std::wstring& path)
{
    const NRoMDX30Writer::NOs::VPathMeaning meaning = NRoMDX30Writer::NOs::ResolvePath(path.c_str());
    return meaning.kind == NRoMDX30Writer::NOs::VPathMeaning::VKind::Missing &&
           meaning.rest.find('/') != std::string::npos;
}

} // namespace

bool VBatch::WritesInOneWalk(const VTarget& target) const
{
    return target.output == kStandardOutput || !DirectoryIsMissing(WideFromUtf8(target.output));
}

NRoMDX30Writer::NOs::VOutputFile::VOptions VBatch::FileOptions() const
{
    NRoMDX30Writer::NOs::VOutputFile::VOptions options;
    options.expandLineFeeds = false;
    options.syncFile = mSync;
    // Each directory once, after the batch (SyncOutputDirectories).
    options.syncDirectory = false;
    return options;
}

// The document goes into the output file of the OS layer as the model is
// walked: a temporary file renamed into place, or the in-place rules. Where
// the output's directory is still to be made, the library's Write does it,
// as for any host: the document is collected first and the directory made
// after the walk.
bool VBatch::WriteToFile(NMDX40::VMdx& model, const std::string& output, int layout)
{
    const std::wstring path = WideFromUtf8(output);
    if (DirectoryIsMissing(path)) {
        // The library's temporary file is in the library's list, not ours:
        // the signals that end the run wait until the library is done with it.
        const NRoMDX30Writer::NOs::VDeferredSignals deferred;
        // Named to the parent like our own, should this worker be killed.
        struct VWatch {
            VWatch() { NRoMDX30Writer::WatchTemporaryFiles(&NOs::NoteTemporaryFile); }
            ~VWatch() { NRoMDX30Writer::WatchTemporaryFiles(nullptr); }
        } const watch;
        const NRoMDX30Writer::WriteResult result = mWriter.Write(model, path.c_str(), layout);
        if (result != NRoMDX30Writer::DocumentWritten) {
            Task().reporter.Error({output, 0, 0, WriteFailure(result, NRoMDX30Writer::LastWriteOutcome().reason), Task().currentInput});
            return false;
        }
        ReportFileWarnings(output, NRoMDX30Writer::LastWriteOutcome().warnings);
        return true;
    }
    NRoMDX30Writer::NOs::VOutputFile file;
    if (!file.Open(path.c_str(), FileOptions())) {
        const std::string reason = file.FailureReason();
        VNoSink nowhere;
        mDocumentWriter(model, nowhere, layout, Task().pCheck, Task().nMaxKept);
        Task().reporter.Error({output, 0, 0, WriteFailure(NRoMDX30Writer::FileNotOpened, reason), Task().currentInput});
        return false;
    }
    const NOs::VNotedTemporaryFile noted(file);
    VFileSink sink(file);
    const NRoMDX30Writer::WriteResult result = mDocumentWriter(model, sink, layout, Task().pCheck, Task().nMaxKept);
    if (result != NRoMDX30Writer::DocumentWritten || !file.Commit()) {
        Task().reporter.Error({output, 0, 0, WriteFailure(NRoMDX30Writer::FileNotWritten, file.FailureReason()), Task().currentInput});
        return false;
    }
    ReportFileWarnings(output, file.Warnings());
    return true;
}

// Standard output gets the document as it is made, through descriptor 1:
// no copy on disk, a redirected file is appended to, never replaced. A
// stream that is not the process's standard output (tests) gets it the same way.
bool VBatch::WriteToStandardOutput(NMDX40::VMdx& model, int layout)
{
    if (&mDocumentOut != &std::cout) {
        VStreamSink sink(mDocumentOut);
        const bool ok = mDocumentWriter(model, sink, layout, Task().pCheck, Task().nMaxKept) == NRoMDX30Writer::DocumentWritten && mDocumentOut.flush();
        if (!ok)
            Task().reporter.Error({"<stdout>", 0, 0, "writing the document to standard output failed", Task().currentInput});
        return ok;
    }
    std::cout.flush();
    NRoMDX30Writer::NOs::VOutputFile file;
    NRoMDX30Writer::NOs::VOutputFile::VOptions options = FileOptions();
    if (!file.OpenDescriptor(1, options)) {
        VNoSink nowhere;
        mDocumentWriter(model, nowhere, layout, Task().pCheck, Task().nMaxKept);
        Task().reporter.Error({"<stdout>", 0, 0, "cannot write the document: " +
                                               WriteFailure(NRoMDX30Writer::FileNotOpened, file.FailureReason()),
                               Task().currentInput});
        return false;
    }
    VFileSink sink(file);
    const NRoMDX30Writer::WriteResult result = mDocumentWriter(model, sink, layout, Task().pCheck, Task().nMaxKept);
    if (result != NRoMDX30Writer::DocumentWritten || !file.Commit()) {
        Task().reporter.Error({"<stdout>", 0, 0, "cannot write the document: " +
                                               WriteFailure(NRoMDX30Writer::FileNotWritten, file.FailureReason()),
                               Task().currentInput});
        return false;
    }
    return true;
}

// The directories that received outputs, each synced once: a rename is
// durable only once its directory is on disk.
void VBatch::SyncOutputDirectories(const std::vector<VTarget>& targets)
{
    if (!mSync) return;
    std::unordered_set<std::string> done;
    for (const VTarget& target : targets) {
        if (target.output == kStandardOutput) continue;
        const std::string directory = DirectoryPart(target.output);
        if (!done.insert(directory).second) continue;
        const std::wstring wide = WideFromUtf8(directory.empty() ? std::string(".") : directory);
        (void)NRoMDX30Writer::NOs::SyncDirectory(wide.c_str());
    }
}

} // namespace NMdx40To30
