// The output file when one system call fails, made to fail through the OS
// layer's fault seam (os/OsFaults.h): what the caller is told, and what is
// left of the old file. The sweeps over every call are in
// OutputFaultSweepTest.cpp.
#include "os/OsFaults.h"
#include "os/OsFileSystem.h"
#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "RoMDX30Writer/WriteOutcome.h"
#include "support/FaultSweep.h"
#include "support/OutputFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#if !defined(_WIN32)
#  include <sys/stat.h>
#  include <unistd.h>
#endif

namespace {

using namespace NRoMDX30Writer;
using NRoMDX30Writer::NOs::NFault::VCall;
using NRoMDX30Writer::NOs::NFault::VInjection;

const std::string kOld = "the previous document, which must survive\n";

WriteResult WriteTo(NMDX40::VMdx& model, const std::string& path)
{
    IRoMDX30Writer* pWriter = CreateRoMDX30Writer();
    const WriteResult result = pWriter->Write(model, NTest::Wide(path).c_str(), LayoutIndented);
    DestroyRoMDX30Writer(pWriter);
    return result;
}

// The seam fails the call it was told to, once, and counts the others.
TEST(OutputFileFaults, TheSeamFailsTheChosenCallOnce)
{
    NTest::VTempDir dir;
    const std::unique_ptr<NMDX40::VMdx> pModel = NTest::ModelOfSize(1000);
    NTest::PutFile(dir.File("doc.xml"), kOld);
    std::vector<VCall> calls;
    {
        const VInjection counting;
        ASSERT_EQ(DocumentWritten, WriteTo(*pModel, dir.File("doc.xml")));
        calls = NTest::CallsOf(counting);
    }
    EXPECT_EQ(1, std::count(calls.begin(), calls.end(), VCall::Rename));
    EXPECT_LE(1, std::count(calls.begin(), calls.end(), VCall::Write));
    const std::string document = NTest::ReadFile(dir.File("doc.xml"));

    NTest::PutFile(dir.File("doc.xml"), kOld);
    {
        const VInjection failing(VCall::Rename, 1, EIO);
        EXPECT_EQ(FileNotWritten, WriteTo(*pModel, dir.File("doc.xml")));
        EXPECT_TRUE(failing.Injected());
        EXPECT_EQ("Input/output error", LastWriteOutcome().reason);
        EXPECT_EQ(kOld, NTest::ReadFile(dir.File("doc.xml")));
        // Once: the next write renames.
        EXPECT_EQ(DocumentWritten, WriteTo(*pModel, dir.File("doc.xml")));
    }
    EXPECT_EQ(document, NTest::ReadFile(dir.File("doc.xml")));
}

// A flush to the disk that fails (EIO: a failing disk, a network share gone)
// is a failed write: 11 with the system's reason, and the old file as it was,
// whether the document was to be renamed over it or copied into it.
TEST(OutputFileFaults, AFailedFlushIsAFailedWriteAndKeepsTheOldFile)
{
    const std::unique_ptr<NMDX40::VMdx> pModel = NTest::ModelOfSize(100u << 10);
    const std::string old = NTest::OldContent(150u << 10);
    const struct {
        const char* pName;
        bool existed;
        bool twoNames;
        std::uint64_t nthSync;
    } kCases[] = {
        {"a new file", false, false, 1},
        {"a file replaced", true, false, 1},
        {"a file with two names, the copy of its old content", true, true, 1},
        {"a file with two names, the new content written into it", true, true, 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pName);
        NTest::VTempDir dir;
        const std::string path = dir.File("doc.xml");
        std::vector<std::string> names;
        if (c.existed) {
            NTest::PutFile(path, old);
            names.push_back("doc.xml");
        }
        if (c.twoNames) {
            std::error_code error;
            std::filesystem::create_hard_link(path, dir.File("other.xml"), error);
            if (error) {
                std::printf("[   INFO   ] skipped %s: %s\n", c.pName, error.message().c_str());
                continue;
            }
            names.push_back("other.xml");
        }
        const VInjection failing(VCall::Sync, c.nthSync, EIO);
        EXPECT_EQ(FileNotWritten, WriteTo(*pModel, path));
        EXPECT_TRUE(failing.Injected());
        EXPECT_EQ("Input/output error", LastWriteOutcome().reason);
        EXPECT_TRUE(old == NTest::ReadFile(path) || !c.existed);
        if (c.twoNames) {
            EXPECT_TRUE(old == NTest::ReadFile(dir.File("other.xml")));
        }
        EXPECT_EQ(names, NTest::Entries(dir.Path()));
    }
}

// A directory of the path that cannot be made is why the file cannot be
// opened: the reason is the system's for the directory, not the "No such
// file or directory" of the file that then has no directory.
TEST(OutputFileFaults, ADirectoryThatCannotBeMadeSaysWhy)
{
    const std::unique_ptr<NMDX40::VMdx> pModel = NTest::ModelOfSize(1000);
    for (const std::uint64_t nth : {1u, 2u}) {
        SCOPED_TRACE("directory " + std::to_string(nth));
        NTest::VTempDir dir;
        const VInjection refused(VCall::MakeDirectory, nth, EACCES);
        EXPECT_EQ(FileNotOpened, WriteTo(*pModel, dir.File("made/deeper/new.xml")));
        EXPECT_TRUE(refused.Injected());
        EXPECT_EQ("Permission denied", LastWriteOutcome().reason);
        EXPECT_FALSE(NOs::PathExists(NTest::Wide(dir.File("made/deeper/new.xml")).c_str()));
    }
#if !defined(_WIN32)
    // Where the user may not make it.
    NTest::VTempDir dir;
    ::chmod(dir.Path().c_str(), 0555);
    NTest::VChildSetup setup;
    setup.asNobody = ::geteuid() == 0;
    NTest::VChild child(setup, [&] {
        if (WriteTo(*pModel, dir.File("made/new.xml")) != FileNotOpened) return 1;
        return LastWriteOutcome().reason == "Permission denied" ? 0 : 2;
    });
    EXPECT_EQ("exit 0", NTest::StatusText(child.Wait()));
    ::chmod(dir.Path().c_str(), 0755);
#endif
}

#if !defined(_WIN32)

// A call a signal interrupts (EINTR) is made again: each kind of call a
// replaced file and one written in place (two names: the room reserved, the
// old content copied, the file cut to the new size) make, interrupted the
// first time, still gives the whole document.
TEST(OutputFileFaults, AnInterruptedCallIsMadeAgain)
{
    const std::unique_ptr<NMDX40::VMdx> pModel = NTest::ModelOfSize(100u << 10);
    for (const bool twoNames : {false, true}) {
        SCOPED_TRACE(twoNames ? "a file with two names" : "a file replaced");
        NTest::VTempDir dir;
        const std::string path = dir.File("doc.xml");
        const auto prepare = [&] {
            std::remove(dir.File("other.xml").c_str());
            NTest::PutFile(path, NTest::OldContent(200u << 10));
            if (twoNames) ::link(path.c_str(), dir.File("other.xml").c_str());
        };
        prepare();
        std::vector<VCall> calls;
        {
            const VInjection counting;
            ASSERT_EQ(DocumentWritten, WriteTo(*pModel, path));
            calls = NTest::CallsOf(counting);
        }
        const std::string document = NTest::ReadFile(path);
        std::sort(calls.begin(), calls.end());
        calls.erase(std::unique(calls.begin(), calls.end()), calls.end());
        for (const VCall call : calls) {
            SCOPED_TRACE(NRoMDX30Writer::NOs::NFault::CallName(call));
            prepare();
            const VInjection interrupted(call, 1, EINTR);
            EXPECT_EQ(DocumentWritten, WriteTo(*pModel, path)) << LastWriteOutcome().reason;
            EXPECT_TRUE(interrupted.Injected());
            EXPECT_TRUE(document == NTest::ReadFile(path));
        }
    }
}

// A mode the system refuses leaves the new file owner-only: it is written
// all the same, and a warning names the mode it could not have.
TEST(OutputFileFaults, AModeTheSystemRefusesIsAWarning)
{
    const std::unique_ptr<NMDX40::VMdx> pModel = NTest::ModelOfSize(1000);
    const mode_t mask = ::umask(022);
    ::umask(mask);
    char newMode[8];
    std::snprintf(newMode, sizeof newMode, "%04o", static_cast<unsigned>(0666 & ~mask));
    const struct {
        const char* pName;
        bool existed;
        std::string warning;
    } kCases[] = {
        {"a new file", false, std::string("the mode ") + newMode + " could not be set: Operation not permitted"},
        {"a file replaced", true, "the mode 0640 could not be kept: Operation not permitted"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pName);
        NTest::VTempDir dir;
        const std::string path = dir.File("doc.xml");
        if (c.existed) {
            NTest::PutFile(path, kOld);
            ::chmod(path.c_str(), 0640);
        }
        const VInjection refused(VCall::Mode, 1, EPERM);
        EXPECT_EQ(DocumentWritten, WriteTo(*pModel, path)) << LastWriteOutcome().reason;
        EXPECT_TRUE(refused.Injected());
        EXPECT_EQ(std::vector<std::string>{c.warning}, LastWriteOutcome().warnings);
        EXPECT_EQ(0, NTest::ReadFile(path).rfind("<?xml", 0));
        struct stat status;
        ASSERT_EQ(0, ::stat(path.c_str(), &status));
        EXPECT_EQ(0600u, status.st_mode & 07777);
    }
}

#endif

} // namespace
