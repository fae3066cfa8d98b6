// The converter's output file where the usual way is closed, the program run
// as a user runs it: the scenarios the library's Write meets too
// (support/OutputScenarios), and the signals and limits that end a run while
// it writes.
#include "support/OutputFixtures.h"
#include "support/OutputScenarios.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#if !defined(_WIN32) && defined(ROMDX_MDX40TO30)
#  include <csignal>
#  include <memory>
#  include <string>
#  include <vector>

#  include <sys/stat.h>
#endif

namespace {

#if !defined(_WIN32) && defined(ROMDX_MDX40TO30)

// The program's exit code when an output could not be written.
constexpr int kOutputFailed = 3;

// The converter on an input of about the document's size.
class VConverterWriter final : public NTest::IDocumentWriter {
public:
    explicit VConverterWriter(std::size_t nBytes)
    {
        NTest::PutFile(mInput, NTest::InputOfSize(nBytes));
        NTest::VChildSetup setup;
        setup.standardError = mDir.File("stderr.txt");
        const int status = Start(setup, mDir.File("plain.mdx30.xml"))->Wait();
        EXPECT_EQ("exit 0", NTest::StatusText(status)) << NTest::ReadFile(mDir.File("stderr.txt"));
        mDocument = NTest::ReadFile(mDir.File("plain.mdx30.xml"));
    }
    const std::string& Document() const override { return mDocument; }
    std::unique_ptr<NTest::VChild> Start(const NTest::VChildSetup& setup, const std::string& path) const override
    {
        return std::make_unique<NTest::VChild>(
            setup, std::vector<std::string>{ROMDX_MDX40TO30, mInput, "-o", path, "--quiet"});
    }
    int NotOpened() const override { return kOutputFailed; }
    int NotWritten() const override { return kOutputFailed; }

private:
    NTest::VTempDir mDir;
    std::string mInput = mDir.File("in.mdx40.xml");
    std::string mDocument;
};

std::unique_ptr<NTest::IDocumentWriter> ConverterWriter(std::size_t nBytes)
{
    return std::make_unique<VConverterWriter>(nBytes);
}

TEST(ConverterOutputFile, DirectoryWithoutRoomForATemporaryGetsTheWholeDocument)
{
    NTest::DirectoryWithoutRoomForATemporaryGetsTheWholeDocument(ConverterWriter);
}

TEST(ConverterOutputFile, SignalWhileTheDocumentIsMadeElsewhereKeepsTheOldOne)
{
    NTest::SignalWhileTheDocumentIsMadeElsewhereKeepsTheOldOne(ConverterWriter);
}

TEST(ConverterOutputFile, HardLinkedOutputGetsTheNewDocumentUnderEveryName)
{
    NTest::HardLinkedOutputGetsTheNewDocumentUnderEveryName(ConverterWriter);
}

TEST(ConverterOutputFile, KilledWhileAHardLinkedOutputIsCopiedLeavesAWholeDocument)
{
    NTest::KilledWhileAHardLinkedOutputIsCopiedLeavesAWholeDocument(ConverterWriter);
}

TEST(ConverterOutputFile, FullDiskKeepsBothNamesOfAHardLinkedOutput)
{
    NTest::FullDiskKeepsBothNamesOfAHardLinkedOutput(ConverterWriter);
}

TEST(ConverterOutputFile, LinkPlantedInASharedDirectoryIsRefused)
{
    NTest::LinkPlantedInASharedDirectoryIsRefused(ConverterWriter);
}

TEST(ConverterOutputFile, FileSizeLimitFailsAndKeepsTheOldFile)
{
    NTest::FileSizeLimitFailsAndKeepsTheOldFile(ConverterWriter);
}

// Signals whose default action ends the process, sent the moment the
// temporary file beside the output appears: the run removes it before it
// ends, and the previous output stays.
TEST(ConverterOutputFile, OtherEndingSignalsLeaveNothingBehind)
{
    const VConverterWriter writer(24u << 20);
    const std::string old = NTest::OldContent(10u << 10);
    for (const int signal : {SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2}) {
        SCOPED_TRACE("signal " + std::to_string(signal));
        NTest::VTempDir dir;
        const std::string output = dir.File("out/doc.xml");
        ::mkdir(dir.File("out").c_str(), 0755);
        ::mkdir(dir.File("tmp").c_str(), 0700);
        NTest::VChildSetup setup;
        setup.environment["TMPDIR"] = dir.File("tmp");
        bool hit = false;
        int status = 0;
        for (int attempt = 0; attempt < 3 && !hit; ++attempt) {
            NTest::PutFile(output, old); // after a write the signal missed
            const std::unique_ptr<NTest::VChild> pChild = writer.Start(setup, output);
            const auto isTemporary = [](const std::string& entry) {
                return NTest::IsScratchNameOf(entry, "doc.xml", ".tmp");
            };
            if (!pChild->AwaitEntry(dir.File("out"), isTemporary).empty()) {
                pChild->Signal(signal);
                hit = true;
            }
            status = pChild->Wait();
        }
        ASSERT_TRUE(hit) << "no temporary file was seen beside the output, three times";
        EXPECT_EQ("signal " + std::to_string(signal), NTest::StatusText(status));
        EXPECT_EQ(std::vector<std::string>{"doc.xml"}, NTest::Entries(dir.File("out")));
        EXPECT_TRUE(old == NTest::ReadFile(output)) << "the previous output was changed";
        EXPECT_EQ(std::vector<std::string>{}, NTest::Entries(dir.File("tmp")));
    }
}

#endif

} // namespace
