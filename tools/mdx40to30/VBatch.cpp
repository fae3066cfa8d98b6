#include "VBatch.h"

#include "DocumentStats.h"
#include "InvalidEnumValues.h"
#include "TextUtf8.h"
#include "VScratchDirectory.h"

#include "RoLogging/VLogging.h"
#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "RoMDX40Model/MdxModel.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>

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

bool ReadWholeFile(const std::string& path, std::string& content)
{
    std::ifstream file(std::filesystem::u8path(path), std::ios::binary);
    if (!file) return false;
    content.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

std::string Plural(std::uint64_t n, const char* pWord)
{
    return std::to_string(n) + " " + pWord + (n == 1 ? "" : "s");
}

std::string Counts(std::uint64_t nElements, std::uint64_t nBytes)
{
    return Plural(nElements, "element") + ", " + Plural(nBytes, "byte");
}

std::string WriteFailure(NRoMDX30Writer::WriteResult result)
{
    if (result == NRoMDX30Writer::FileNotOpened) return "cannot open the output file for writing";
    if (result == NRoMDX30Writer::FileNotWritten) return "writing the output file failed; a file already there is unchanged";
    return "the document was not written (result " + std::to_string(static_cast<int>(result)) + ")";
}

} // namespace

int ExitCodeFor(const VBatchSummary& summary)
{
    if (summary.nOutputErrors > 0) return kExitOutputFailed;
    if (summary.nInputErrors > 0) return kExitInputErrors;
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
    return line;
}

VBatch::VBatch(IModelSource& source, NRoMDX30Writer::IRoMDX30Writer& writer, VReporter& reporter,
               std::ostream& documentOut)
    : mSource(source), mWriter(writer), mReporter(reporter), mDocumentOut(documentOut)
{
}

VBatch::~VBatch() = default;

int VBatch::Run(const VOptions& options)
{
    mSummary = VBatchSummary();
    const VPlan plan = PlanOutputs(options);
    if (!plan.error.empty()) {
        mReporter.Error({"mdx40to30", 0, 0, plan.error});
        return kExitUsage;
    }

    const auto start = std::chrono::steady_clock::now();
    VLogRedirect log(options.log, options.logLevel, [this](const VDecoratedLogRecord& record) { OnLogRecord(record); });
    mSummary.nInputs = plan.targets.size();
    for (std::size_t i = 0; i < plan.targets.size(); ++i) {
        const VTarget& target = plan.targets[i];
        mReporter.Progress(i, plan.targets.size(), target.input);
        mCurrentInput = target.input;
        switch (Convert(target, options)) {
        case VOutcome::Done: ++mSummary.nDone; break;
        case VOutcome::InputError: ++mSummary.nInputErrors; break;
        case VOutcome::OutputError: ++mSummary.nOutputErrors; break;
        }
    }
    mReporter.EndProgress();
    mSummary.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    mReporter.Info(SummaryLine(mSummary, options.check));
    return ExitCodeFor(mSummary);
}

VBatch::VOutcome VBatch::Convert(const VTarget& target, const VOptions& options)
{
    VReadResult read;
    try {
        read = mSource.Read(target.input, options.strict);
    } catch (const std::exception& error) {
        mReporter.Error({target.input, 0, 0, std::string("cannot read the input: ") + error.what()});
        return VOutcome::InputError;
    }
    if (!read.errors.empty() || !read.pModel) {
        for (const VDiagnostic& error : read.errors) mReporter.Error(error);
        if (read.errors.empty()) mReporter.Error({target.input, 0, 0, "no model was read"});
        return VOutcome::InputError;
    }
    if (options.check) {
        mReporter.Info(target.input + ": valid");
        return VOutcome::Done;
    }
    try {
        // Log lines about invalid values name the element they were read from.
        if (options.log) mpInvalidValues = std::make_unique<VInvalidEnumLocator>(FindInvalidEnumValues(*read.pModel));
        const VOutcome outcome = WriteDocument(*read.pModel, target, options.layout);
        mpInvalidValues.reset();
        return outcome;
    } catch (const std::exception& error) {
        mpInvalidValues.reset();
        // The model could not be converted (a part it promises is missing, or memory ran out).
        mReporter.Error({target.input, 0, 0, std::string("cannot convert the model: ") + error.what()});
        return VOutcome::InputError;
    }
}

void VBatch::OnLogRecord(const VDecoratedLogRecord& record)
{
    const std::string severity = NOrvaneSharedUtil::Logging::SeverityName(record.GetSeverity());
    const std::string text = Utf8FromWide(record.GetText());
    const VInvalidEnumValue* pValue = mpInvalidValues ? mpInvalidValues->Locate(text) : nullptr;
    if (pValue)
        mReporter.Diagnostic({mCurrentInput, pValue->line, 0, text + " in '" + pValue->element + "'"}, severity.c_str());
    else
        mReporter.Diagnostic({mCurrentInput, 0, 0, text}, severity.c_str());
}

VBatch::VOutcome VBatch::WriteDocument(NMDX40::VMdx& model, const VTarget& target, int layout)
{
    std::uint64_t nElements = 0;
    std::uint64_t nBytes = 0;
    if (target.output == kStandardOutput) {
        if (!WriteToStandardOutput(model, layout, nElements, nBytes)) return VOutcome::OutputError;
        mReporter.Info("wrote standard output (" + Counts(nElements, nBytes) + ")");
    } else {
        const std::wstring path = WideFromUtf8(target.output);
        const NRoMDX30Writer::WriteResult result = mWriter.Write(model, path.c_str(), layout);
        if (result != NRoMDX30Writer::DocumentWritten) {
            mReporter.Error({target.output, 0, 0, WriteFailure(result)});
            return VOutcome::OutputError;
        }
        std::string content;
        if (ReadWholeFile(target.output, content)) {
            nElements = CountElements(content);
            nBytes = content.size();
        }
        mReporter.Info("wrote " + target.output + " (" + Counts(nElements, nBytes) + ")");
    }
    mSummary.nElements += nElements;
    mSummary.nBytes += nBytes;
    return VOutcome::Done;
}

// The library writes files only. Naming the standard output's device instead
// (/dev/stdout) exists on some systems only, and where it names a redirected
// regular file the library would replace that file instead of appending to
// the stream. So the document goes to a file of our own and is copied out.
bool VBatch::WriteToStandardOutput(NMDX40::VMdx& model, int layout, std::uint64_t& nElements, std::uint64_t& nBytes)
{
    VScratchDirectory scratch;
    if (!scratch.IsValid()) {
        mReporter.Error({"mdx40to30", 0, 0, "cannot make a temporary directory for the document"});
        return false;
    }
    const std::string file = scratch.Path() + "/document.mdx30.xml";
    const std::wstring path = WideFromUtf8(file);
    const NRoMDX30Writer::WriteResult result = mWriter.Write(model, path.c_str(), layout);
    if (result != NRoMDX30Writer::DocumentWritten) {
        mReporter.Error({"<stdout>", 0, 0, std::string("cannot write the document: ") + WriteFailure(result)});
        return false;
    }
    std::string content;
    if (!ReadWholeFile(file, content)) {
        mReporter.Error({"<stdout>", 0, 0, "cannot read back the temporary document " + file});
        return false;
    }
    mDocumentOut.write(content.data(), static_cast<std::streamsize>(content.size()));
    mDocumentOut.flush();
    if (!mDocumentOut) {
        mReporter.Error({"<stdout>", 0, 0, "writing the document to standard output failed"});
        return false;
    }
    nElements = CountElements(content);
    nBytes = content.size();
    return true;
}

} // namespace NMdx40To30
