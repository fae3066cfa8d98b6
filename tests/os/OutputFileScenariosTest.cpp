// The output file where the usual way is closed, written by the library's
// Write in a child process: a directory without room for a temporary file, a
// file with two names killed in the middle of its copy or on a full disk, a
// link another user planted in a shared directory, a file size limit. The
// scenarios are shared with the converter's tests (support/OutputScenarios).
#include "os/OsFileSystem.h"
#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "RoMDX30Writer/WriteOutcome.h"
#include "support/OutputFixtures.h"
#include "support/OutputScenarios.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#  include <csignal>
#  include <cstdio>
#  include <memory>
#  include <string>
#endif

namespace {

#if !defined(_WIN32)

using namespace NRoMDX30Writer;

extern "C" void RemoveTemporariesAndEnd(int signal)
{
    NOs::RemoveTemporaryFilesNow();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Write in a child process, as a host program that removes the library's
// temporary files on SIGTERM would call it.
class VLibraryWriter final : public NTest::IDocumentWriter {
public:
    explicit VLibraryWriter(std::size_t nBytes) : mpModel(NTest::ModelOfSize(nBytes))
    {
        NTest::VTempDir dir;
        const int result = Write(dir.File("plain.xml"));
        EXPECT_EQ(DocumentWritten, result) << LastWriteOutcome().reason;
        mDocument = NTest::ReadFile(dir.File("plain.xml"));
    }
    const std::string& Document() const override { return mDocument; }
    std::unique_ptr<NTest::VChild> Start(const NTest::VChildSetup& setup, const std::string& path) const override
    {
        return std::make_unique<NTest::VChild>(setup, [this, &path] {
            std::signal(SIGTERM, RemoveTemporariesAndEnd);
            const int result = Write(path);
            std::fputs(LastWriteOutcome().reason.c_str(), stderr);
            return result == DocumentWritten ? 0 : result;
        });
    }
    int NotOpened() const override { return FileNotOpened; }
    int NotWritten() const override { return FileNotWritten; }

private:
    int Write(const std::string& path) const
    {
        IRoMDX30Writer* pWriter = CreateRoMDX30Writer();
        const WriteResult result = pWriter->Write(*mpModel, NTest::Wide(path).c_str(), LayoutIndented);
        DestroyRoMDX30Writer(pWriter);
        return result;
    }

    std::unique_ptr<NMDX40::VMdx> mpModel;
    std::string mDocument;
};

std::unique_ptr<NTest::IDocumentWriter> LibraryWriter(std::size_t nBytes)
{
    return std::make_unique<VLibraryWriter>(nBytes);
}

TEST(OutputFileScenarios, DirectoryWithoutRoomForATemporaryGetsTheWholeDocument)
{
    NTest::DirectoryWithoutRoomForATemporaryGetsTheWholeDocument(LibraryWriter);
}

TEST(OutputFileScenarios, SignalWhileTheDocumentIsMadeElsewhereKeepsTheOldOne)
{
    NTest::SignalWhileTheDocumentIsMadeElsewhereKeepsTheOldOne(LibraryWriter);
}

TEST(OutputFileScenarios, HardLinkedOutputGetsTheNewDocumentUnderEveryName)
{
    NTest::HardLinkedOutputGetsTheNewDocumentUnderEveryName(LibraryWriter);
}

TEST(OutputFileScenarios, KilledWhileAHardLinkedOutputIsCopiedLeavesAWholeDocument)
{
    NTest::KilledWhileAHardLinkedOutputIsCopiedLeavesAWholeDocument(LibraryWriter);
}

TEST(OutputFileScenarios, FullDiskKeepsBothNamesOfAHardLinkedOutput)
{
    NTest::FullDiskKeepsBothNamesOfAHardLinkedOutput(LibraryWriter);
}

TEST(OutputFileScenarios, LinkPlantedInASharedDirectoryIsRefused)
{
    NTest::LinkPlantedInASharedDirectoryIsRefused(LibraryWriter);
}

TEST(OutputFileScenarios, FileSizeLimitFailsAndKeepsTheOldFile)
{
    NTest::FileSizeLimitFailsAndKeepsTheOldFile(LibraryWriter);
}

#endif

} // namespace
