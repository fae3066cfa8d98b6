#include "VBatch.h"

#include "support/TestSupport.h"

#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "RoMDX40Model/MdxModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace NMdx40To30 {
namespace {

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
    std::map<std::string, std::function<VReadResult()>> files;
    std::vector<std::string> reads;
    std::vector<bool> strictness;

    void AddModel(const std::string& name, const wchar_t* pEcuName)
    {
        files[name] = [pEcuName] { return VReadResult{SmallModel(pEcuName), {}}; };
    }

    VReadResult Read(const std::string& path, bool strict) override
    {
        reads.push_back(path);
        strictness.push_back(strict);
        const auto it = files.find(path);
        if (it == files.end()) return VReadResult{nullptr, {{path, 0, 0, "cannot open: No such file or directory"}}};
        return it->second();
    }
};

class BatchTest : public ::testing::Test {
protected:
    BatchTest() : mpWriter(CreateRoMDX30Writer()) {}
    ~BatchTest() override { DestroyRoMDX30Writer(mpWriter); }

    int Run(VOptions options, bool terminal = false)
    {
        VReporter reporter(mMessages, terminal, options.quiet);
        VBatch batch(mSource, *mpWriter, reporter, mDocument);
        const int code = batch.Run(options);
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

VOptions Options(std::vector<std::string> inputs, std::string outputDir)
{
    VOptions options;
    options.inputs = std::move(inputs);
    options.outputDir = std::move(outputDir);
    return options;
}

const char* const kBodyDocument =
    "<?xml version='1.0' encoding='UTF-8' standalone='no'?>\r\n\r\n"
    "<MDX VERSION='3.0' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
    "xmlns:xlink='http://www.w3.org/1999/xlink' xsi:noNamespaceSchemaLocation='MDX-003.xsd'>";

TEST_F(BatchTest, WritesEachInputAndSumsUp)
{
    mSource.AddModel("in/body.mdx40.xml", L"Body");
    mSource.AddModel("door.xml", L"Door");
    const int code = Run(Options({"in/body.mdx40.xml", "door.xml"}, mDir.Path()));

    EXPECT_EQ(code, kExitSuccess);
    const std::string body = NTest::ReadFile(Out("body.mdx30.xml"));
    EXPECT_EQ(body.rfind(kBodyDocument, 0), 0u) << body;
    EXPECT_NE(body.find("<ECU_NAME>Body</ECU_NAME>"), std::string::npos) << body;
    EXPECT_NE(NTest::ReadFile(Out("door.mdx30.xml")).find("<ECU_NAME>Door</ECU_NAME>"), std::string::npos);
    const std::string bodySize = std::to_string(body.size());
    const std::string doorSize = std::to_string(NTest::ReadFile(Out("door.mdx30.xml")).size());
    EXPECT_EQ(Messages(), "wrote " + Out("body.mdx30.xml") + " (3 elements, " + bodySize + " bytes)\n"
                          "wrote " + Out("door.mdx30.xml") + " (3 elements, " + doorSize + " bytes)\n"
                          "mdx40to30: 2 of 2 inputs written (6 elements, " +
                          std::to_string(body.size() + NTest::ReadFile(Out("door.mdx30.xml")).size()) +
                          " bytes, T s)\n");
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
    options.quiet = true;

    EXPECT_EQ(Run(options), kExitInputErrors);
    EXPECT_EQ(Messages(), "missing.xml: error: cannot open: No such file or directory\n"
                          "bad.xml:4:17: error: unknown element 'FOO' in 'DID'\n"
                          "bad.xml:9:3: error: '0x1G' is not a number\n");
    EXPECT_TRUE(std::filesystem::exists(Out("a.mdx30.xml")));
    EXPECT_FALSE(std::filesystem::exists(Out("missing.mdx30.xml")));
    EXPECT_FALSE(std::filesystem::exists(Out("bad.mdx30.xml")));
    EXPECT_TRUE(std::filesystem::exists(Out("c.mdx30.xml")));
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
    VOptions options = Options({"a.xml", "b.xml", "missing.xml", "c.xml"}, mDir.Path());

    EXPECT_EQ(Run(options), kExitOutputFailed);
    const std::string messages = Messages();
    EXPECT_NE(messages.find(Out("b.mdx30.xml") + ": error: cannot open the output file for writing: Is a directory\n"), std::string::npos)
        << messages;
    EXPECT_NE(messages.find("missing.xml: error: cannot open"), std::string::npos) << messages;
    EXPECT_TRUE(std::filesystem::exists(Out("c.mdx30.xml")));
    EXPECT_EQ(messages.substr(messages.rfind("mdx40to30: ")).substr(0, 36), "mdx40to30: 2 of 4 inputs written (6 ");
    EXPECT_NE(messages.find("; 1 with errors; 1 not written\n"), std::string::npos) << messages;
}

TEST_F(BatchTest, CheckReadsEverythingAndWritesNothing)
{
    mSource.AddModel("a.xml", L"A");
    mSource.AddModel("b.xml", L"B");
    VOptions options = Options({"a.xml", "b.xml", "missing.xml"}, mDir.Path() + "/out");
    options.check = true;

    EXPECT_EQ(Run(options), kExitInputErrors);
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
    EXPECT_EQ(mSource.strictness, (std::vector<bool>{false, true}));
}

TEST_F(BatchTest, DashWritesTheSameBytesToStandardOutput)
{
    mSource.AddModel("a.xml", L"A");
    for (int layout : {0, 1, 2}) {
        VOptions toFile = Options({"a.xml"}, "");
        toFile.output = Out("a.mdx30.xml");
        toFile.layout = layout;
        ASSERT_EQ(Run(toFile), kExitSuccess);

        mDocument.str("");
        mMessages.str("");
        VOptions toStdout = toFile;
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
    mDocument.setstate(std::ios::badbit);
    EXPECT_EQ(Run(options), kExitOutputFailed);
    EXPECT_NE(Messages().find("<stdout>: error: writing the document to standard output failed\n"), std::string::npos);
}

TEST_F(BatchTest, ExceptionsOfReaderAndModelAreInputErrors)
{
    mSource.files["throws.xml"] = []() -> VReadResult { throw std::runtime_error("out of memory"); };
    // A model whose root comment throws on reading stands for any model library failure.
    mSource.files["broken.xml"] = [] {
        struct VBrokenMdx : NMDX40::VMdx {
            VBrokenMdx() { SetVersion(L"3.0"); }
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
    // The downgrade report names every left-out value; the library's log only when asked for.
    const std::string findings =
        "enum.xml: warning: MDX \u203A ADMINISTRATION \u203A SSDS_INFORMATION: ECU_SOFTWARE_AFFECTED: 7 is no valid "
        "ConstraintYesNo value; the element is left out\n"
        "enum.xml: warning: MDX \u203A DEVIATIONS \u203A DEVIATION[1] \u203A DATE: MONTH: 13 is no valid Month value; "
        "the element is left out\n"
        "enum.xml: warning: MDX \u203A DEVIATIONS \u203A DEVIATION[1] \u203A DATE_APPROVED: MONTH: 99 is no valid Month "
        "value; the element is left out\n";
    EXPECT_EQ(Run(options), kExitSuccess);
    EXPECT_EQ(Messages(), findings);

    options.log = true;
    options.logLevel = 0;
    EXPECT_EQ(Run(options), kExitSuccess);
    EXPECT_EQ(Messages(),
              findings + findings +
              "enum.xml:5: warning: Invalid Enum Value : 'EcuSoftwareAffected' of type 'ConstraintYesNo' in 'SSDS_INFORMATION'\n"
              "enum.xml:40: warning: Invalid Enum Value : 'Month' of type 'Month' in 'DATE'\n"
              "enum.xml:46: warning: Invalid Enum Value : 'Month' of type 'Month' in 'DATE_APPROVED'\n");
    EXPECT_FALSE(NOrvaneSharedUtil::Logging::VLogging::GetInstance().IsEnabled());
}

// The library logs directory creation at debug severity whenever logging is
// on; the chosen level still decides what is shown.
TEST_F(BatchTest, LogShowsRecordsUpToTheChosenLevelOnly)
{
    mSource.AddModel("a.xml", L"A");
    for (int level = 0; level <= 3; ++level) {
        mMessages.str("");
        const std::string directory = mDir.Path() + "/new" + std::to_string(level);
        VOptions options = Options({"a.xml"}, directory);
        options.quiet = true;
        options.log = true;
        options.logLevel = level;
        EXPECT_EQ(Run(options), kExitSuccess);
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
    EXPECT_EQ(Messages(), "\r[0/2] a.xml\r           \ra.xml: valid\n"
                          "\r[1/2] b.xml\r           \rb.xml: valid\n"
                          "mdx40to30: 2 of 2 inputs valid (T s)\n");
}

TEST(SummaryLine, CountsWhatHappened)
{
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
    };
    for (const auto& c : cases) EXPECT_EQ(SummaryLine(c.summary, c.check), c.pExpected);
}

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

// Memory running out while the document is made is said as such, counts as
// an output not written (3), not as an error of the input, and the other
// inputs go on.
TEST_F(BatchTest, OutOfMemoryWhileWritingIsSaidAndIsNoInputError)
{
    mSource.files["huge.xml"] = [] {
        struct VHungryMdx : NMDX40::VMdx {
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
    EXPECT_EQ(Messages(), Out("huge.mdx30.xml") + ": error: out of memory while writing the document\n");
    EXPECT_EQ(mSummary.nInputErrors, 0u);
    EXPECT_EQ(mSummary.nOutputErrors, 1u);
    EXPECT_FALSE(std::filesystem::exists(Out("huge.mdx30.xml")));
    EXPECT_TRUE(std::filesystem::exists(Out("a.mdx30.xml")));
}

} // namespace
} // namespace NMdx40To30
