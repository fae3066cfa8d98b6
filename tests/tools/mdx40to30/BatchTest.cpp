/*
 * Runs the batch converter from inputs to exit code and compares what comes out with literal
 * expectations: the messages, the written files, the JSON report and the counts. Models mostly
 * come from a fake source that builds them in memory; two tests read an example file through the
 * real reader instead. A test fills in options, starts a run through the fixture or a batch of its
 * own, and then looks at the captured streams and a temporary directory. Streams and recorded
 * reads live as long as the fixture, so a second run in the same test adds to them unless the test
 * clears them first. The last part checks the summary line and the exit code directly on hand-made
 * summaries, and then how running out of memory is counted.
 */
#include "VBatch.h"
#include "VModelFileSource.h"

#include "support/TestSupport.h"

#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "RoMDX30Writer/WriteDocument.h"
#include "RoMDX40Model/MdxModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <memory>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <new>
#include <regex>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace NMdx40To30 {
namespace {

// The smallest model the tests convert. It is written as three elements, and the expected "(3
// elements, ...)" and "(6 elements, ...)" texts rest on that, so a member added here changes those
// expectations.
std::unique_ptr<NMDX40::VMdx> SmallModel(const wchar_t* pEcuName)
{
    auto pModel = std::make_unique<NMDX40::VMdx>();
    pModel->SetVersion(L"3.0");
    pModel->MakeAdministration().MakeEcuNameCollection().Add().SetName(pEcuName);
    return pModel;
}

// Inputs by name: each gives a model or errors; a name it does not know cannot be opened.
class VFakeSource final : public IModelSource {
public:
    // Functions rather than finished models, because a read hands its model over: a test that runs
    // twice over the same name needs a new model each time.
    std::map<std::string, std::function<VReadResult()>> files;
    // This list and the two after it grow together by one entry per Read call, unknown names
    // included, so the same index in all three describes the same call. They are not reset between
    // runs.
    std::vector<std::string> reads;
    std::vector<bool> strictness;
    std::vector<std::size_t> maxErrors;
    std::mutex mutex;

    // The function keeps the pointer and not the text, so the name must outlive the source. The
    // callers pass string literals, which do.
    void AddModel(const std::string& name, const wchar_t* pEcuName)
    {
        files[name] = [pEcuName] { return VReadResult{SmallModel(pEcuName), {}}; };
    }

    VReadResult Read(const std::string& path, const VReadRequest& request) override
    {
        // Inputs may be read on several threads at once (-j on threads).
        const std::lock_guard<std::mutex> lock(mutex);
        // Recorded before the lookup, so a name that cannot be opened or a function that throws
        // still counts as read.
        reads.push_back(path);
        strictness.push_back(request.strict);
        maxErrors.push_back(request.nMaxErrors);
        const auto it = files.find(path);
        if (it == files.end()) return VReadResult{nullptr, {{path, 0, 0, "cannot open: No such file or directory"}}};
        // Called with the lock still held, so the functions in `files` run one at a time even when
        // inputs are read on threads. An exception from one of them leaves through here and
        // releases the lock on its way.
        return it->second();
    }
};

// Holds what a batch only refers to: source, writer and both streams. They outlive the batch,
// which lets a test look at the results after the run.
class BatchTest : public ::testing::Test {
protected:
    BatchTest() : mpWriter(CreateRoMDX30Writer()) {}
    // The writer comes from a factory function and has to go back through its counterpart, not
    // through delete.
    ~BatchTest() override { DestroyRoMDX30Writer(mpWriter); }

    // Makes a new reporter and batch for each call, so no state of a batch carries over to the
    // next run. The streams do carry over: two runs leave the messages of both in mMessages, one
    // after the other.
    int Run(VOptions options, bool terminal = false, bool onThreads = false)
    {
        VReporter reporter(mMessages, terminal, options.quiet);
        VBatch batch(mSource, *mpWriter, reporter, mDocument);
        // Has to be set before the run starts, as it decides whether parallel inputs are handled
        // on threads of this process.
        batch.SetTasksOnThreads(onThreads);
        const int code = batch.Run(options);
        // Copied out because the batch ends with this function; a later run replaces the copy.
        mSummary = batch.Summary();
        return code;
    }
    // The messages, with the run's duration blanked.
    std::string Messages() const { return std::regex_replace(mMessages.str(), std::regex("[0-9]+\\.[0-9]{3} s"), "T s"); }
    std::string Out(const std::string& name) const { return mDir.File(name); }

    NTest::VTempDir mDir;
    VFakeSource mSource;
    NRoMDX30Writer::IRoMDX30Writer* mpWriter;
    std::ostringstream mMessages;
    std::ostringstream mDocument;
    VBatchSummary mSummary;
};

// Sets only the inputs and the output directory; everything else keeps the default of VOptions,
// and the tests then change the options they are about.
VOptions Options(std::vector<std::string> inputs, std::string outputDir)
{
    VOptions options;
    options.inputs = std::move(inputs);
    options.outputDir = std::move(outputDir);
    return options;
}

// The exact beginning of a written document, with its single quotes and CR LF line ends. It is
// compared byte for byte as a prefix, so a change of declaration, attribute order or line ends
// shows here.
const char* const kBodyDocument =
    "<?xml version='1.0' encoding='UTF-8' standalone='no'?>\r\n\r\n"
    "<MDX VERSION='3.0' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
    "xmlns:xlink='http://www.w3.org/1999/xlink' xsi:noNamespaceSchemaLocation='MDX-003.xsd'>";

TEST_F(BatchTest, WritesEachInputAndSumsUp)
{
    // The two names cover both ways an output name is made: "in/body.mdx40.xml" loses its
    // directory and swaps .mdx40.xml for .mdx30.xml, while "door.xml" just gets .mdx30.xml in
    // place of .xml.
    mSource.AddModel("in/body.mdx40.xml", L"Body");
    mSource.AddModel("door.xml", L"Door");
    const int code = Run(Options({"in/body.mdx40.xml", "door.xml"}, mDir.Path()));

    EXPECT_EQ(code, kExitSuccess);
    const std::string body = NTest::ReadFile(Out("body.mdx30.xml"));
    // rfind with position 0 can match only at the very start, which makes this a test for a
    // prefix; it gives 0 on a match and npos otherwise.
    EXPECT_EQ(body.rfind(kBodyDocument, 0), 0u) << body;
    EXPECT_NE(body.find("<ECU_NAME>Body</ECU_NAME>"), std::string::npos) << body;
    EXPECT_NE(NTest::ReadFile(Out("door.mdx30.xml")).find("<ECU_NAME>Door</ECU_NAME>"), std::string::npos);
    // The sizes are taken from the files on disk, so the byte counts in the messages are held
    // against what was really written.
    const std::string bodySize = std::to_string(body.size());
    const std::string doorSize = std::to_string(NTest::ReadFile(Out("door.mdx30.xml")).size());
    EXPECT_EQ(Messages(), "wrote " + Out("body.mdx30.xml") + " (3 elements, " + bodySize + " bytes)\n"
                          "wrote " + Out("door.mdx30.xml") + " (3 elements, " + doorSize + " bytes)\n"
                          "mdx40to30: 2 of 2 inputs written (6 elements, " +
                          std::to_string(body.size() + NTest::ReadFile(Out("door.mdx30.xml")).size()) +
                          " bytes, T s)\n");
    // With files as outputs, nothing may reach the stream that stands for standard output.
    EXPECT_EQ(mDocument.str(), "");
}

TEST_F(BatchTest, AFailingInputNeverStopsTheOthers)
{
    mSource.AddModel("a.xml", L"A");
    mSource.files["bad.xml"] = [] {
        return VReadResult{nullptr, {{"bad.xml", 4, 17, "unknown element 'FOO' in 'DID'"},
                                     {"bad.xml", 9, 3, "'0x1G' is not a number"}}};
    };
    mSource.AddModel("c.xml", L"C");
    VOptions options = Options({"a.xml", "missing.xml", "bad.xml", "c.xml"}, mDir.Path());
    // Quiet drops the "wrote" lines and the summary, which leaves exactly the error lines to
    // compare.
    options.quiet = true;

    EXPECT_EQ(Run(options), kExitInputErrors);
    // Both errors of bad.xml appear, in the order the reader gave them, and the inputs keep their
    // order on the command line.
    EXPECT_EQ(Messages(), "missing.xml: error: cannot open: No such file or directory\n"
                          "bad.xml:4:17: error: unknown element 'FOO' in 'DID'\n"
                          "bad.xml:9:3: error: '0x1G' is not a number\n");
    EXPECT_TRUE(std::filesystem::exists(Out("a.mdx30.xml")));
    EXPECT_FALSE(std::filesystem::exists(Out("missing.mdx30.xml")));
    EXPECT_FALSE(std::filesystem::exists(Out("bad.mdx30.xml")));
    EXPECT_TRUE(std::filesystem::exists(Out("c.mdx30.xml")));
    // Counted by input and not by message: bad.xml has two error lines but adds one to the input
    // errors, and missing.xml adds the other.
    EXPECT_EQ(mSummary.nDone, 2u);
    EXPECT_EQ(mSummary.nInputErrors, 2u);
}

TEST_F(BatchTest, AnUnwritableOutputIsExitThreeAndTheOthersGoOn)
{
    mSource.AddModel("a.xml", L"A");
    mSource.AddModel("b.xml", L"B");
    mSource.AddModel("c.xml", L"C");
    // A directory where the output file should be: it cannot be opened as a file.
    std::filesystem::create_directory(Out("b.mdx30.xml"));
    // One input cannot be read and another cannot be written, so the run has both kinds of failure
    // and the exit code must choose between them.
    VOptions options = Options({"a.xml", "b.xml", "missing.xml", "c.xml"}, mDir.Path());

    EXPECT_EQ(Run(options), kExitOutputFailed);
    const std::string messages = Messages();
    EXPECT_NE(messages.find(Out("b.mdx30.xml") + ": error: cannot open the output file for writing: Is a directory\n"), std::string::npos)
        << messages;
    EXPECT_NE(messages.find("missing.xml: error: cannot open"), std::string::npos) << messages;
    EXPECT_TRUE(std::filesystem::exists(Out("c.mdx30.xml")));
    // The 36 characters end right after "(6 ", before the text that depends on file sizes. Six
    // elements are the three of a.xml and the three of c.xml; those of b.xml are not counted, as
    // its output was not written.
    EXPECT_EQ(messages.substr(messages.rfind("mdx40to30: ")).substr(0, 36), "mdx40to30: 2 of 4 inputs written (6 ");
    EXPECT_NE(messages.find("; 1 with errors; 1 not written\n"), std::string::npos) << messages;
}

TEST_F(BatchTest, CheckReadsEverythingAndWritesNothing)
{
    mSource.AddModel("a.xml", L"A");
    mSource.AddModel("b.xml", L"B");
    // The output directory does not exist yet, so the test can tell that a check does not even
    // create it.
    VOptions options = Options({"a.xml", "b.xml", "missing.xml"}, mDir.Path() + "/out");
    options.check = true;

    EXPECT_EQ(Run(options), kExitInputErrors);
    // Inputs are read in the order given, and the one that fails is tried like the others.
    EXPECT_EQ(mSource.reads, (std::vector<std::string>{"a.xml", "b.xml", "missing.xml"}));
    EXPECT_FALSE(std::filesystem::exists(mDir.Path() + "/out"));
    EXPECT_EQ(Messages(), "a.xml: valid\nb.xml: valid\nmissing.xml: error: cannot open: No such file or directory\n"
                          "mdx40to30: 2 of 3 inputs valid (T s); 1 with errors\n");
}

TEST_F(BatchTest, StrictIsHandedToTheReader)
{
    mSource.AddModel("a.xml", L"A");
    VOptions options = Options({"a.xml"}, mDir.Path());
    Run(options);
    options.strict = true;
    Run(options);
    // The source outlives both runs, so its list holds one entry from each: false from the default
    // options, then true.
    EXPECT_EQ(mSource.strictness, (std::vector<bool>{false, true}));
}

TEST_F(BatchTest, DashWritesTheSameBytesToStandardOutput)
{
    mSource.AddModel("a.xml", L"A");
    // The layouts are run one by one because file and standard output must agree byte for byte in
    // each of them.
    for (int layout : {0, 1, 2}) {
        VOptions toFile = Options({"a.xml"}, "");
        toFile.output = Out("a.mdx30.xml");
        toFile.layout = layout;
        ASSERT_EQ(Run(toFile), kExitSuccess);

        // Both streams still hold text at this point: the messages that of the file run just
        // before, the document that of the previous layout. Without clearing them the comparisons
        // below would see both.
        mDocument.str("");
        mMessages.str("");
        VOptions toStdout = toFile;
        // The output name "-" selects standard output; the messages then call it "standard output"
        // where a path would be.
        toStdout.output = "-";
        ASSERT_EQ(Run(toStdout), kExitSuccess);
        EXPECT_EQ(mDocument.str(), NTest::ReadFile(Out("a.mdx30.xml"))) << layout;
        EXPECT_EQ(Messages(), "wrote standard output (3 elements, " + std::to_string(mDocument.str().size()) +
                                  " bytes)\nmdx40to30: 1 of 1 input written (3 elements, " +
                                  std::to_string(mDocument.str().size()) + " bytes, T s)\n");
    }
}

TEST_F(BatchTest, AFailingStandardOutputIsExitThree)
{
    mSource.AddModel("a.xml", L"A");
    VOptions options = Options({"a.xml"}, "");
    options.output = "-";
    // A stream with badbit set refuses whatever is written to it, which plays the part of a
    // standard output that fails. It must be set before the run.
    mDocument.setstate(std::ios::badbit);
    EXPECT_EQ(Run(options), kExitOutputFailed);
    EXPECT_NE(Messages().find("<stdout>: error: writing the document to standard output failed\n"), std::string::npos);
}

// The wording tells the stages apart: an exception out of the read becomes "cannot read the
// input", one out of a getter during conversion becomes "cannot convert the model". The text of
// the exception follows in both cases, and a.xml is still converted.
TEST_F(BatchTest, ExceptionsOfReaderAndModelAreInputErrors)
{
    mSource.files["throws.xml"] = []() -> VReadResult { throw std::runtime_error("out of memory"); };
    // A model whose root comment throws on reading stands for any model library failure.
    mSource.files["broken.xml"] = [] {
        struct VBrokenMdx : NMDX40::VMdx {
            VBrokenMdx() { SetVersion(L"3.0"); }
            // The model itself is handed over without errors, so the exception comes only when the
            // conversion asks for the comment.
            const wchar_t* GetComment() const override { throw std::runtime_error("GetSsdsInformation: part absent"); }
        };
        return VReadResult{std::make_unique<VBrokenMdx>(), {}};
    };
    mSource.AddModel("a.xml", L"A");
    VOptions options = Options({"throws.xml", "broken.xml", "a.xml"}, mDir.Path());
    options.quiet = true;

    EXPECT_EQ(Run(options), kExitInputErrors);
    EXPECT_EQ(Messages(), "throws.xml: error: cannot read the input: out of memory\n"
                          "broken.xml: error: cannot convert the model: GetSsdsInformation: part absent\n");
    EXPECT_TRUE(std::filesystem::exists(Out("a.mdx30.xml")));
}

TEST_F(BatchTest, UsageErrorsOfThePlanReadNothing)
{
    // Output names leave out the input's directory, so both inputs lead to a.mdx30.xml. The clash
    // is found while planning, before a first read, hence the empty list of reads and the exit
    // code for wrong usage.
    VOptions options = Options({"one/a.xml", "two/a.xml"}, mDir.Path());
    EXPECT_EQ(Run(options), kExitUsage);
    EXPECT_TRUE(mSource.reads.empty());
    EXPECT_EQ(Messages(), "mdx40to30: error: 'one/a.xml' and 'two/a.xml' would both be written to '" +
                              Out("a.mdx30.xml") + "'\n");
}

TEST_F(BatchTest, LogShowsInvalidEnumerationValuesAsWarningsOfTheirElement)
{
    mSource.files["enum.xml"] = [] {
        auto pModel = SmallModel(L"E");
        NMDX40::VSsdsInformation& ssds = pModel->MakeAdministration().MakeSsdsInformation();
        // The cast puts a number into the enumeration that has no name there. The setter takes it,
        // so it is the conversion that has to notice it.
        ssds.SetEcuSoftwareAffected(static_cast<NMDX40::VConstraintYesNo>(7));
        ssds.SetSourceLine(5);
        // Two values of the same member and type: each line names its own element.
        NMDX40::VDeviation& deviation = pModel->MakeDeviationCollection().Add();
        deviation.MakeDate().SetMonth(static_cast<NMDX40::VMonth>(13));
        deviation.MakeDate().SetSourceLine(40);
        deviation.MakeDateApproved().SetMonth(static_cast<NMDX40::VMonth>(99));
        deviation.MakeDateApproved().SetSourceLine(46);
        pModel->MakeNoteCollection().Add().MakeDate().SetMonth(NMDX40::VMonth{12});  // valid: no line
        return VReadResult{std::move(pModel), {}};
    };
    VOptions options = Options({"enum.xml"}, mDir.Path());
    options.quiet = true;
    // The downgrade report names every left-out value, at the line its object
    // carries (a model built in code has no columns); the library's log only when asked for.
    const std::string findings =
        "enum.xml:5: warning: MDX \u203A ADMINISTRATION \u203A SSDS_INFORMATION: ECU_SOFTWARE_AFFECTED: 7 is no valid "
        "ConstraintYesNo value; the element is left out [invalid-value-dropped]\n"
        "enum.xml:40: warning: MDX \u203A DEVIATIONS \u203A DEVIATION[1] \u203A DATE: MONTH: 13 is no valid Month value; "
        "the element is left out [invalid-value-dropped]\n"
        "enum.xml:46: warning: MDX \u203A DEVIATIONS \u203A DEVIATION[1] \u203A DATE_APPROVED: MONTH: 99 is no valid Month "
        "value; the element is left out [invalid-value-dropped]\n";
    EXPECT_EQ(Run(options), kExitSuccess);
    // Without the log option the findings alone are shown, one line for each of the three bad
    // values and none for the valid month of the note.
    EXPECT_EQ(Messages(), findings);

    options.log = true;
    options.logLevel = 0;
    // A second run into the same message stream: the expected text is therefore the findings of
    // the first run, those of this run, and then the library's own lines, which name the same
    // three places.
    EXPECT_EQ(Run(options), kExitSuccess);
    EXPECT_EQ(Messages(),
              findings + findings +
              "enum.xml:5: warning: Invalid Enum Value : 'EcuSoftwareAffected' of type 'ConstraintYesNo' in 'SSDS_INFORMATION'\n"
              "enum.xml:40: warning: Invalid Enum Value : 'Month' of type 'Month' in 'DATE'\n"
              "enum.xml:46: warning: Invalid Enum Value : 'Month' of type 'Month' in 'DATE_APPROVED'\n");
    // The library's logging is one object shared by the whole process, so a run that switches it
    // on must leave it off again, or later tests would be affected.
    EXPECT_FALSE(NOrvaneSharedUtil::Logging::VLogging::GetInstance().IsEnabled());
}

// The library logs directory creation at debug severity whenever logging is
// on; the chosen level still decides what is shown.
TEST_F(BatchTest, LogShowsRecordsUpToTheChosenLevelOnly)
{
    mSource.AddModel("a.xml", L"A");
    for (int level = 0; level <= 3; ++level) {
        mMessages.str("");
        // Each level gets a directory that does not exist yet, because the record looked for is
        // written only when a directory has to be created.
        const std::string directory = mDir.Path() + "/new" + std::to_string(level);
        VOptions options = Options({"a.xml"}, directory);
        options.quiet = true;
        options.log = true;
        options.logLevel = level;
        EXPECT_EQ(Run(options), kExitSuccess);
        // Only level 3 lets the debug record through. At levels 0, 1 and 2 the output must be
        // empty, since quiet has already removed everything else.
        EXPECT_EQ(Messages(), level == 3 ? "a.xml: debug: Creating directory '" + directory + "'\n" : "") << level;
    }
}

TEST_F(BatchTest, ProgressOnATerminalNamesEachFile)
{
    mSource.AddModel("a.xml", L"A");
    mSource.AddModel("b.xml", L"B");
    VOptions options = Options({"a.xml", "b.xml"}, mDir.Path());
    options.check = true;
    Run(options, true);
    // The progress text is wiped before a real line is written: back to the line start, as many
    // spaces as the text was long (11 for "[0/2] a.xml"), and back again. The number in brackets
    // counts the inputs already finished, so it starts at 0.
    EXPECT_EQ(Messages(), "\r[0/2] a.xml\r           \ra.xml: valid\n"
                          "\r[1/2] b.xml\r           \rb.xml: valid\n"
                          "mdx40to30: 2 of 2 inputs valid (T s)\n");
}

// `text` with every `part` replaced (paths hold characters a regex would take as its own).
std::string Replaced(std::string text, const std::string& part, const std::string& by)
{
    // The search goes on behind the inserted text, so a replacement that contains `part` is not
    // replaced again. `part` must not be empty, as an empty string is found at each position and
    // the loop would not end.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + by.size()))
        text.replace(at, part.size(), by);
    return text;
}

// A model of many units, so that its conversion takes a while.
std::unique_ptr<NMDX40::VMdx> LargeModel(std::size_t nDids)
{
    auto pModel = SmallModel(L"Large");
    NMDX40::VDidCollection& dids = pModel->MakeEcuData().MakeDidCollection();
    for (std::size_t i = 0; i < nDids; ++i) {
        NMDX40::VDid& did = dids.Add();
        // Each identifier gets an ID and a number of its own, so no two of them clash.
        did.SetId(NTest::Wide("did_" + std::to_string(i)).c_str());
        did.SetName(L"A data identifier with a name of some length");
        did.SetNumber(static_cast<unsigned int>(i));
    }
    return pModel;
}

// A model with one finding: a value the document leaves out.
std::unique_ptr<NMDX40::VMdx> LossyModel()
{
    auto pModel = SmallModel(L"Lossy");
    // 7 is not a value of this enumeration, so the element is left out with one finding. No source
    // line is set, which is why its message starts with "lossy.xml: warning:" and has no numbers.
    pModel->MakeAdministration().MakeSsdsInformation().SetEcuSoftwareAffected(static_cast<NMDX40::VConstraintYesNo>(7));
    return pModel;
}

// Inputs of every outcome; the first is slow and large, so that in parallel
// every other input finishes before it.
void AddMixedInputs(VFakeSource& source)
{
    source.files["slow.xml"] = [] {
        // The delay makes the first input the last to be done when others run beside it in
        // processes. Output sorted by time of completion would then differ from the run with one
        // job.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        return VReadResult{LargeModel(2000), {}};
    };
    source.AddModel("a.xml", L"A");
    source.files["bad.xml"] = [] {
        return VReadResult{nullptr, {{"bad.xml", 4, 17, "unknown element 'FOO' in 'DID'"}, {"bad.xml", 9, 3, "'0x1G' is not a number"}}};
    };
    source.files["lossy.xml"] = [] {
        return VReadResult{LossyModel(), {}};
    };
    for (int i = 0; i < 8; ++i) source.AddModel("more" + std::to_string(i) + ".xml", L"More");
}

// Has to match AddMixedInputs: 5 + 8 = 13 names, where missing.xml is left out there on purpose so
// that it cannot be opened. With bad.xml also failing, 11 outputs remain.
std::vector<std::string> MixedInputs()
{
    std::vector<std::string> inputs{"slow.xml", "a.xml", "missing.xml", "bad.xml", "lossy.xml"};
    for (int i = 0; i < 8; ++i) inputs.push_back("more" + std::to_string(i) + ".xml");
    return inputs;
}

TEST_F(BatchTest, InParallelEverythingIsAsIfTheInputsWereConvertedOneAfterTheOther)
{
    AddMixedInputs(mSource);
    // What a run leaves behind, with file contents keyed by file name, so that two runs can be
    // compared field by field.
    struct VRun {
        int code;
        std::string messages;
        std::map<std::string, std::string> outputs;
        std::string report;
    };
    auto run = [&](unsigned int jobs, bool onThreads = false, bool log = false) {
        // The name is built from all three settings, as in "j8t" for eight jobs on threads, so no
        // run finds files of another one in its directory.
        const std::string directory = mDir.Path() + "/j" + std::to_string(jobs) + (onThreads ? "t" : "") + (log ? "l" : "");
        VOptions options = Options(MixedInputs(), directory);
        options.jobs = jobs;
        // The report is put next to the directory and not into it; otherwise the listing below
        // would count it among the converted documents.
        options.reportFile = directory + ".json";
        options.log = log;
        // The fixture's stream still holds the messages of the run before, and each result must
        // contain its own only.
        mMessages.str("");
        VRun result;
        result.code = Run(options, false, onThreads);
        // The output directory differs between the runs; the rest must not.
        result.messages = Replaced(Messages(), directory, "OUT");
        for (const auto& entry : std::filesystem::directory_iterator(directory))
            result.outputs[entry.path().filename().string()] = NTest::ReadFile(entry.path().string());
        result.report = NTest::ReadFile(options.reportFile);
        return result;
    };
    const VRun one = run(1);
    const VRun eight = run(8);
    EXPECT_EQ(one.code, kExitInputErrors);
    EXPECT_EQ(eight.code, one.code);
    // Equal texts mean that the messages follow the order of the inputs and not the order in which
    // the jobs ended.
    EXPECT_EQ(eight.messages, one.messages);
    EXPECT_EQ(eight.report, one.report);
    // Compares the names of the files as well as their bytes, so a missing or an additional file
    // fails too.
    EXPECT_EQ(eight.outputs, one.outputs);
    EXPECT_EQ(one.outputs.size(), 11u);
    // The slow input's line comes first, then the others in input order.
    EXPECT_EQ(one.messages.find("wrote OUT/slow.mdx30.xml"), 0u) << one.messages;
    EXPECT_LT(one.messages.find("wrote OUT/a.mdx30.xml"), one.messages.find("missing.xml: error:"));
    EXPECT_LT(one.messages.find("bad.xml:9:3: error:"), one.messages.find("lossy.xml: warning:"));
    // The report must follow the input order as the messages do, so the entries of bad.xml stand
    // before that of lossy.xml.
    EXPECT_LT(one.report.find("\"file\": \"bad.xml\""), one.report.find("\"file\": \"lossy.xml\"")) << one.report;
    EXPECT_NE(one.messages.find("mdx40to30: 11 of 13 inputs written ("), std::string::npos) << one.messages;
    EXPECT_NE(one.messages.find("; 2 with errors; 1 finding\n"), std::string::npos) << one.messages;

    // On threads (as on Windows), each input's messages, the library's log
    // lines among them, stay with their input.
    const VRun threads = run(8, true);
    EXPECT_EQ(threads.code, one.code);
    EXPECT_EQ(threads.messages, one.messages);
    EXPECT_EQ(threads.report, one.report);
    EXPECT_EQ(threads.outputs, one.outputs);
    // Logging adds lines of its own, so the threaded run with the log is compared with a
    // sequential run that also has it, not with the plain one.
    const VRun oneLogged = run(1, false, true);
    const VRun threadsLogged = run(8, true, true);
    EXPECT_EQ(threadsLogged.messages, oneLogged.messages);
    EXPECT_EQ(threadsLogged.report, oneLogged.report);
}

#if !defined(_WIN32)
// The dead worker becomes one error of the input it was working on, and the three other inputs are
// still written and counted.
TEST_F(BatchTest, AWorkerThatDiesTakesOnlyItsInputWithIt)
{
    mSource.AddModel("a.xml", L"A");
    mSource.files["crash.xml"] = []() -> VReadResult {
        // SIGKILL cannot be caught, so the worker has no chance to report or tidy up. It is raised
        // in the process that reads the input, so this source must be used only where workers are
        // processes of their own.
        std::raise(SIGKILL);
        return VReadResult{};
    };
    mSource.AddModel("b.xml", L"B");
    mSource.AddModel("c.xml", L"C");
    VOptions options = Options({"a.xml", "crash.xml", "b.xml", "c.xml"}, mDir.Path());
    // More than one job brings in the worker processes. Read in the test's own process, crash.xml
    // would end the test program.
    options.jobs = 2;
    options.quiet = true;
    EXPECT_EQ(Run(options), kExitInputErrors);
    EXPECT_EQ(Messages(), "crash.xml: error: cannot convert the input: its worker process ended by signal 9 (Killed)\n");
    for (const char* pName : {"a.mdx30.xml", "b.mdx30.xml", "c.mdx30.xml"})
        EXPECT_TRUE(std::filesystem::exists(Out(pName))) << pName;
    EXPECT_EQ(mSummary.nDone, 3u);
}

// Writes the document, but kills its process in the middle of the document of the ECU "Die".
NRoMDX30Writer::WriteResult DyingWriteDocument(NMDX40::VMdx& model, NRoMDX30Writer::IByteSink& sink, int layout,
                                               NRoMDX30Writer::VDowngradeCheck* pCheck, std::size_t nMaxKept)
{
    // Looks at the first ECU name without asking whether there is one, so this writer suits only
    // models that have it, as those of SmallModel do.
    if (std::wstring(model.GetAdministration().GetEcuNameCollection().At(0).GetName()) == L"Die") {
        // Some bytes go out first, 5 being the length of "<?xml", so that the process dies with a
        // document begun and not before one.
        sink.Write("<?xml", 5);
        std::raise(SIGKILL);
    }
    // The check is optional and arrives as a pointer, while the library has one overload with a
    // check by reference and one without; a null pointer must therefore take the second.
    if (pCheck) return NRoMDX30Writer::WriteDocument(model, sink, layout, *pCheck, nMaxKept);
    return NRoMDX30Writer::WriteDocument(model, sink, layout);
}

// A worker killed while its temporary file is open cannot remove the file
// itself: the parent does, and the previous output stays as it was.
TEST_F(BatchTest, AWorkerKilledWhileWritingLeavesNoTemporaryFile)
{
    mSource.AddModel("a.xml", L"A");
    mSource.AddModel("die.xml", L"Die");
    mSource.AddModel("b.xml", L"B");
    // The stream is a temporary and is closed at the end of this statement, so the old content is
    // on disk before the run starts.
    std::ofstream(Out("die.mdx30.xml"), std::ios::binary) << "previous";
    VOptions options = Options({"a.xml", "die.xml", "b.xml"}, mDir.Path());
    options.jobs = 2;
    options.quiet = true;
    // Built by hand instead of through Run of the fixture, because the replaced document writer
    // has to be set between making the batch and starting it. mSummary is not filled this way.
    VReporter reporter(mMessages, false, options.quiet);
    VBatch batch(mSource, *mpWriter, reporter, mDocument);
    batch.SetDocumentWriter(&DyingWriteDocument);
    EXPECT_EQ(batch.Run(options), kExitInputErrors);
    EXPECT_EQ(Messages(), "die.xml: error: cannot convert the input: its worker process ended by signal 9 (Killed)\n");
    EXPECT_EQ(NTest::ReadFile(Out("die.mdx30.xml")), "previous");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(mDir.Path())) names.push_back(entry.path().filename().string());
    // A directory listing comes in no fixed order, so the names are sorted before they are
    // compared. The whole list is checked, so a leftover file under whatever name would show.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.mdx30.xml", "b.mdx30.xml", "die.mdx30.xml"}));
}
#endif

TEST_F(BatchTest, TheReportHoldsReadErrorsAndTheErrorLimitLine)
{
    mSource.files["bad.xml"] = [] {
        VReadResult read{nullptr, {{"bad.xml", 4, 17, "unknown element 'FOO' in 'DID'"}, {"bad.xml", 9, 3, "a \"quoted\" text"}}};
        // The reader keeps two errors and reports seven more only as a number. That number alone
        // gives the note line; the texts of those seven are not available.
        read.nErrorsNotKept = 7;
        return read;
    };
    mSource.AddModel("a.xml", L"A");
    VOptions options = Options({"bad.xml", "a.xml"}, mDir.Path());
    options.reportFile = Out("report.json");
    // The limit is handed to the reader with each request, as the recorded {2, 2} shows. The fake
    // source does not apply it, so its two kept errors are chosen to fit.
    options.maxErrors = 2;
    options.quiet = true;

    EXPECT_EQ(Run(options), kExitInputErrors);
    EXPECT_EQ(mSource.maxErrors, (std::vector<std::size_t>{2, 2}));
    EXPECT_EQ(Messages(), "bad.xml:4:17: error: unknown element 'FOO' in 'DID'\n"
                          "bad.xml:9:3: error: a \"quoted\" text\n"
                          "bad.xml: note: 7 more errors not shown (--max-errors 2)\n");
    // Entries without a place leave out line and column altogether, quotes inside a message are
    // escaped, and a.xml has no entry because nothing was found in it.
    EXPECT_EQ(NTest::ReadFile(Out("report.json")),
              "[\n"
              "  {\"file\": \"bad.xml\", \"line\": 4, \"column\": 17, \"kind\": \"error\", \"severity\": \"error\", \"message\": \"unknown element 'FOO' in 'DID'\"},\n"
              "  {\"file\": \"bad.xml\", \"line\": 9, \"column\": 3, \"kind\": \"error\", \"severity\": \"error\", \"message\": \"a \\\"quoted\\\" text\"},\n"
              "  {\"file\": \"bad.xml\", \"kind\": \"note\", \"severity\": \"note\", \"message\": \"7 more errors not shown (--max-errors 2)\"}\n"
              "]\n");
}

TEST_F(BatchTest, FilledInMembersAreWarningsAtTheirElement)
{
    mSource.files["loose.xml"] = [] {
        VReadResult read{SmallModel(L"L"), {}};
        NMDX40::VNote& note = read.pModel->MakeNoteCollection().Add();
        read.filledIn.push_back({&note, "ORIGINATOR", "", {3, 5}});
        NMDX40::VDid& did = read.pModel->MakeEcuData().MakeDidCollection().Add();
        did.SetId(L"did_1");
        read.filledIn.push_back({&did, "DID_TYPE", "IDENTIFICATION", {}});
        // The entry for the DID came with an empty position, so its place is looked up here by the
        // address of the object, giving 12:7. The addresses stay valid because the model is passed
        // on by pointer and its elements do not move.
        read.positions.Add(&did, {12, 7});
        return read;
    };
    VOptions options = Options({"loose.xml"}, mDir.Path());
    options.quiet = true;
    options.reportFile = Out("report.json");
    // SEVERITY is a placeholder: the same two lines are expected as warnings first and as errors
    // under --werror later, and only that word may differ.
    const std::string lines =
        "loose.xml:3:5: SEVERITY: MDX › NOTES › NOTE[1]: the mandatory ORIGINATOR is missing; it is written empty "
        "[mandatory-member-missing]\n"
        "loose.xml:12:7: SEVERITY: MDX › ECU_DATA › DATA_IDENTIFIERS › DID[ID=did_1]: the mandatory DID_TYPE is missing; "
        "'IDENTIFICATION' is written in its place [mandatory-member-missing]\n";
    EXPECT_EQ(Run(options), kExitSuccess);
    EXPECT_EQ(Messages(), std::regex_replace(lines, std::regex("SEVERITY"), "warning"));
    EXPECT_EQ(mSummary.nFindings, 2u);
    const std::string report = NTest::ReadFile(Out("report.json"));
    EXPECT_NE(report.find("{\"file\": \"loose.xml\", \"line\": 12, \"column\": 7, \"kind\": \"mandatory-member-missing\", "
                          "\"severity\": \"warning\", \"path\": \"MDX › ECU_DATA › DATA_IDENTIFIERS › DID[ID=did_1]\", \"message\": \"the mandatory DID_TYPE is missing; 'IDENTIFICATION' is "
                          "written in its place\"}"),
              std::string::npos)
        << report;

    // Only the lines of the second run are to be compared, so those of the first are removed.
    mMessages.str("");
    options.werror = true;
    EXPECT_EQ(Run(options), kExitInputErrors);
    EXPECT_EQ(Messages(), std::regex_replace(lines, std::regex("SEVERITY"), "error"));
    EXPECT_TRUE(std::filesystem::exists(Out("loose.mdx30.xml")));  // still written
}

TEST_F(BatchTest, TheReportCanGoToStandardOutput)
{
    mSource.files["lossy.xml"] = [] {
        return VReadResult{LossyModel(), {}};
    };
    VOptions options = Options({"lossy.xml"}, mDir.Path());
    // As with the output, "-" sends the report to standard output. The converted document still
    // goes to its file, so the stream holds the report alone.
    options.reportFile = "-";
    options.quiet = true;
    EXPECT_EQ(Run(options), kExitSuccess);
    EXPECT_EQ(mDocument.str().rfind("[\n  {\"file\": \"lossy.xml\", \"kind\": \"invalid-value-dropped\", ", 0), 0u)
        << mDocument.str();
    // The last four characters are the closing brace of the last entry, a line end, the closing
    // bracket and a line end, which shows that the array is finished and has no comma after its
    // last entry.
    EXPECT_EQ(mDocument.str().substr(mDocument.str().size() - 4), "}\n]\n");
}

// The lossy example read from its file: every finding at its place, with its kind.
TEST(BatchLossyExample, FindingsCarryTheirPlaceAndKind)
{
    NTest::VTempDir dir;
    // The real reader, unlike the fake source of the other tests, so lines and columns come from
    // parsing the file.
    VModelFileSource source;
    NRoMDX30Writer::IRoMDX30Writer* pWriter = CreateRoMDX30Writer();
    std::ostringstream messages;
    std::ostringstream document;
    VReporter reporter(messages, false, true);
    VBatch batch(source, *pWriter, reporter, document);
    VOptions options = Options({std::string(ROMDX_SOURCE_DIR) + "/examples/lossy.mdx40.xml"}, dir.Path());
    options.quiet = true;
    EXPECT_EQ(batch.Run(options), kExitSuccess);
    DestroyRoMDX30Writer(pWriter);
    // The source directory is cut from the paths, so the expected file holds on whatever machine
    // and directory the tests are built in.
    NTest::ExpectGolden(Replaced(messages.str(), std::string(ROMDX_SOURCE_DIR) + "/", ""),
                        "tools/mdx40to30/lossy-warnings.txt");
}

// Past --max-warnings an input's findings are counted, not shown: the lines
// are the first ones of the whole list, then one note says how many more
// there were, the summary counts them all and --werror fails on them.
TEST(BatchLossyExample, FindingsPastTheLimitAreCountedAndNoted)
{
    const std::string input = std::string(ROMDX_SOURCE_DIR) + "/examples/lossy.mdx40.xml";
    const std::string all =
        NTest::ReadFile(std::string(ROMDX_SOURCE_DIR) + "/tests/data/tools/mdx40to30/lossy-warnings.txt");
    std::vector<std::string> lines;
    // Each turn appends an empty string and reads a line into it, so the turn that finds no more
    // input leaves one string too many. For "x" and "y" the result is "x", "y" and "", and the
    // pop_back after the loop removes the last one.
    for (std::istringstream stream(all); lines.emplace_back(), std::getline(stream, lines.back());) {}
    lines.pop_back();
    const std::size_t nAll = lines.size();
    ASSERT_EQ(nAll, 12u);
    // The limits lie around the total of 12: well below it, at 11, where the note must say "1 more
    // finding" in the singular, and at 12 and 13, where no note may appear.
    for (const std::size_t nLimit : {std::size_t{1}, std::size_t{2}, std::size_t{9}, nAll - 1, nAll, nAll + 1}) {
        SCOPED_TRACE("--max-warnings " + std::to_string(nLimit));
        NTest::VTempDir dir;
        VModelFileSource source;
        NRoMDX30Writer::IRoMDX30Writer* pWriter = CreateRoMDX30Writer();
        std::ostringstream messages;
        std::ostringstream document;
        VReporter reporter(messages, false, true);
        VBatch batch(source, *pWriter, reporter, document);
        VOptions options = Options({input}, dir.Path());
        options.quiet = true;
        // Checking writes no document, but the report is written all the same and is read below.
        options.check = true;
        options.werror = true;
        options.maxWarnings = nLimit;
        options.reportFile = dir.File("report.json");
        EXPECT_EQ(batch.Run(options), kExitInputErrors);
        DestroyRoMDX30Writer(pWriter);
        // The summary counts all 12 findings whatever the limit is; the limit affects only what is
        // shown.
        EXPECT_EQ(batch.Summary().nFindings, nAll);

        const std::size_t nShown = std::min(nLimit, nAll);
        std::string expected;
        // The expected file holds the lines as warnings, and --werror turns them into errors, so
        // the severity is exchanged before comparing. With a limit of 2 these are the first two
        // lines, and the note speaks of 10 more.
        for (std::size_t i = 0; i < nShown; ++i)
            expected += std::regex_replace(lines[i], std::regex(": warning: "), ": error: ") + "\n";
        const std::string note = std::to_string(nAll - nShown) + " more finding" + (nAll - nShown == 1 ? "" : "s") +
                                 " not shown (--max-warnings " + std::to_string(nLimit) + ")";
        if (nShown < nAll) expected += "examples/lossy.mdx40.xml: note: " + note + "\n";
        EXPECT_EQ(Replaced(messages.str(), std::string(ROMDX_SOURCE_DIR) + "/", ""), expected);

        const std::string report = NTest::ReadFile(dir.File("report.json"));
        // The report has one entry per line between a line with "[" and one with "]", so the line
        // ends less two give the entries. With a limit of 2 that is 5 - 2 = 3: two findings and
        // the note.
        const std::ptrdiff_t nEntries = std::count(report.begin(), report.end(), '\n') - 2;
        EXPECT_EQ(static_cast<std::size_t>(nEntries), nShown + (nShown < nAll ? 1 : 0)) << report;
        // Both sides are truth values: the note must be in the report exactly when something was
        // held back. Here the path is the full one, as the report is not shortened like the
        // messages above.
        EXPECT_EQ(report.find("{\"file\": \"" + input + "\", \"kind\": \"note\", \"severity\": \"note\", \"message\": \"" + note + "\"}") !=
                      std::string::npos,
                  nShown < nAll)
            << report;
    }
}

TEST(SummaryLine, CountsWhatHappened)
{
    // The summaries are filled by position: inputs, done, input errors, output errors, elements,
    // bytes, seconds, findings and so on. A field moved or inserted in VBatchSummary gives these
    // numbers another meaning. The braces at the end count findings by kind; 2 + 5 + 1 of the 9
    // are listed there, which leaves "1 not shown". A single kind that covers all findings gets no
    // breakdown.
    const struct {
        VBatchSummary summary;
        bool check;
        const char* pExpected;
    } cases[] = {
        {{1, 1, 0, 0, 1, 1, 0.0}, false, "mdx40to30: 1 of 1 input written (1 element, 1 byte, 0.000 s)"},
        {{3, 1, 1, 1, 40, 900, 1.5}, false,
         "mdx40to30: 1 of 3 inputs written (40 elements, 900 bytes, 1.500 s); 1 with errors; 1 not written"},
        {{2, 0, 2, 0, 0, 0, 0.0126}, false, "mdx40to30: 0 of 2 inputs written (0 elements, 0 bytes, 0.013 s); 2 with errors"},
        {{2, 2, 0, 0, 0, 0, 0.25}, true, "mdx40to30: 2 of 2 inputs valid (0.250 s)"},
        {{1, 1, 0, 0, 3, 30, 0.0, 2}, false, "mdx40to30: 1 of 1 input written (3 elements, 30 bytes, 0.000 s); 2 findings"},
        // --werror: the findings are counted as what they became, never next to "valid".
        {{1, 1, 0, 0, 3, 30, 0.0, 12, true}, false,
         "mdx40to30: 1 of 1 input written (3 elements, 30 bytes, 0.000 s); 12 errors (warnings treated as errors)"},
        {{1, 0, 1, 0, 0, 0, 0.0, 1, true}, true,
         "mdx40to30: 0 of 1 input valid (0.000 s); 1 with errors; 1 error (a warning treated as an error)"},
        // Of more than one kind, the count of each, most first, then those past --max-warnings.
        {{1, 1, 0, 0, 3, 30, 0.0, 9, false, 0, {2, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 1}}, false,
         "mdx40to30: 1 of 1 input written (3 elements, 30 bytes, 0.000 s); 9 findings (5 dangling-reference, "
         "2 comment-dropped, 1 version-mismatch, 1 not shown)"},
        {{1, 1, 0, 0, 3, 30, 0.0, 4, false, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 4}}, false,
         "mdx40to30: 1 of 1 input written (3 elements, 30 bytes, 0.000 s); 4 findings"},
    };
    for (const auto& c : cases) EXPECT_EQ(SummaryLine(c.summary, c.check), c.pExpected);
}

// The expected codes are plain numbers and not the named constants, so a changed constant fails
// here as well. A run with both kinds of failure gives 3, however many inputs had errors.
TEST(ExitCode, OutputFailuresWinOverInputErrors)
{
    const struct {
        std::size_t nInputErrors;
        std::size_t nOutputErrors;
        int expected;
    } cases[] = {{0, 0, 0}, {2, 0, 1}, {0, 1, 3}, {1, 1, 3}};
    for (const auto& c : cases) {
        VBatchSummary summary;
        summary.nInputErrors = c.nInputErrors;
        summary.nOutputErrors = c.nOutputErrors;
        EXPECT_EQ(ExitCodeFor(summary), c.expected);
    }
}

// --werror fails a run from its first finding: one is enough, none is not,
// and an output not written still wins.
TEST(ExitCode, WerrorFailsFromTheFirstFinding)
{
    const struct {
        bool werror;
        std::size_t nFindings;
        std::size_t nOutputErrors;
        int expected;
    } cases[] = {{true, 0, 0, 0}, {true, 1, 0, 1}, {true, 2, 0, 1}, {false, 1, 0, 0}, {true, 1, 1, 3}};
    for (const auto& c : cases) {
        VBatchSummary summary;
        // No input errors are set in these cases, so a 1 can come only from the findings. With the
        // flag off, the same single finding gives 0.
        summary.findingsFail = c.werror;
        summary.nFindings = c.nFindings;
        summary.nOutputErrors = c.nOutputErrors;
        EXPECT_EQ(ExitCodeFor(summary), c.expected) << c.werror << " " << c.nFindings << " " << c.nOutputErrors;
    }
}

// An input with exactly one finding: with --werror the run fails with 1 (the
// document is written all the same), without it the run succeeds.
TEST_F(BatchTest, WerrorFailsOnASingleFinding)
{
    mSource.files["one.xml"] = [] {
        VReadResult read{SmallModel(L"One"), {}};
        NMDX40::VNote& note = read.pModel->MakeNoteCollection().Add();
        read.filledIn.push_back({&note, "ORIGINATOR", "", {3, 5}});
        return read;
    };
    VOptions options = Options({"one.xml"}, mDir.Path());
    options.quiet = true;
    // The first run shows that the finding alone does no harm; the second repeats it with
    // --werror, so the changed exit code has no other cause.
    EXPECT_EQ(Run(options), kExitSuccess);
    EXPECT_EQ(mSummary.nFindings, 1u);

    mMessages.str("");
    options.werror = true;
    EXPECT_EQ(Run(options), kExitInputErrors);
    EXPECT_EQ(mSummary.nFindings, 1u);
    EXPECT_EQ(Messages(), "one.xml:3:5: error: MDX › NOTES › NOTE[1]: the mandatory ORIGINATOR is missing; it is "
                          "written empty [mandatory-member-missing]\n");
    EXPECT_TRUE(std::filesystem::exists(Out("one.mdx30.xml")));
}

// Memory running out while the document is made is said as such, counts as
// an output not written (3), not as an error of the input, and the other
// inputs go on.
TEST_F(BatchTest, OutOfMemoryWhileWritingIsSaidAndIsNoInputError)
{
    mSource.files["huge.xml"] = [] {
        struct VHungryMdx : NMDX40::VMdx {
            // The same getter as in the test with the broken model, but the type of the exception
            // decides: std::bad_alloc counts as an output not written, a runtime_error as an error
            // of the input.
            const wchar_t* GetComment() const override { throw std::bad_alloc(); }
        };
        auto pModel = std::make_unique<VHungryMdx>();
        pModel->SetVersion(L"3.0");
        return VReadResult{std::move(pModel), {}};
    };
    mSource.AddModel("a.xml", L"A");
    VOptions options = Options({"huge.xml", "a.xml"}, mDir.Path());
    options.quiet = true;

    EXPECT_EQ(Run(options), kExitOutputFailed);
    // The message names the output file, since the input had been read in full when memory ran
    // out.
    EXPECT_EQ(Messages(), Out("huge.mdx30.xml") + ": error: out of memory while writing the document\n");
    EXPECT_EQ(mSummary.nInputErrors, 0u);
    EXPECT_EQ(mSummary.nOutputErrors, 1u);
    EXPECT_FALSE(std::filesystem::exists(Out("huge.mdx30.xml")));
    EXPECT_TRUE(std::filesystem::exists(Out("a.mdx30.xml")));
}

// Neither is an input that the machine cannot hold the model of.
TEST_F(BatchTest, OutOfMemoryWhileReadingIsSaidAndIsNoInputError)
{
    // Thrown out of the read itself, so there is no model yet. The message therefore names the
    // input, yet the failure is counted among the outputs not written, which gives exit code 3.
    mSource.files["huge.xml"] = []() -> VReadResult { throw std::bad_alloc(); };
    mSource.AddModel("a.xml", L"A");
    VOptions options = Options({"huge.xml", "a.xml"}, mDir.Path());
    options.quiet = true;

    EXPECT_EQ(Run(options), kExitOutputFailed);
    EXPECT_EQ(Messages(), "huge.xml: error: out of memory while reading the input\n");
    EXPECT_EQ(mSummary.nInputErrors, 0u);
    EXPECT_EQ(mSummary.nOutputErrors, 1u);
    EXPECT_FALSE(std::filesystem::exists(Out("huge.mdx30.xml")));
    EXPECT_TRUE(std::filesystem::exists(Out("a.mdx30.xml")));
}

// The reader's word that memory ran out: what it found until then is shown,
// then that memory ran out; no input error.
TEST_F(BatchTest, TheReaderRunningOutOfMemoryIsNoInputError)
{
    mSource.files["huge.xml"] = [] {
        VReadResult read{nullptr, {{"huge.xml", 3, 5, "unknown element 'X' in 'MDX'"}}};
        // The flag outweighs the error in the list: that error is still printed, but the input is
        // not counted as faulty, so the input errors stay at 0 and the exit code is 3 instead of
        // 1.
        read.outOfMemory = true;
        return read;
    };
    mSource.AddModel("a.xml", L"A");
    VOptions options = Options({"huge.xml", "a.xml"}, mDir.Path());
    options.quiet = true;

    EXPECT_EQ(Run(options), kExitOutputFailed);
    EXPECT_EQ(Messages(), "huge.xml:3:5: error: unknown element 'X' in 'MDX'\n"
                          "huge.xml: error: out of memory while reading the input\n");
    EXPECT_EQ(mSummary.nInputErrors, 0u);
    EXPECT_EQ(mSummary.nOutputErrors, 1u);
    EXPECT_TRUE(std::filesystem::exists(Out("a.mdx30.xml")));
}

} // namespace
} // namespace NMdx40To30
