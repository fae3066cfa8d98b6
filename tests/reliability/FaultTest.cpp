// Faults on the way to the file: directories that cannot take a file, and
// exceptions thrown by the model at every point of a document.
#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "support/RandomModelSource.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace NRoMDX30Writer;
using NTest::ReadFile;
using NTest::VTempDir;

namespace {

WriteResult WriteFile(NMDX40::VMdx& model, const std::string& path, int layout = LayoutIndented)
{
    IRoMDX30Writer* pWriter = CreateRoMDX30Writer();
    try {
        const WriteResult result = pWriter->Write(model, NTest::Wide(path).c_str(), layout);
        DestroyRoMDX30Writer(pWriter);
        return result;
    } catch (...) {
        DestroyRoMDX30Writer(pWriter);
        throw;
    }
}

std::unique_ptr<NMDX40::VMdx> RandomModel(std::uint64_t seed)
{
    NTest::VRandomModelSource source(seed);
    return NTest::BuildModel(source, NTest::VRandomModelSource::ShapeFor(seed));
}

// --- directories that cannot take a file

#if !defined(_WIN32)
// Runs `body` in a child process as the unprivileged user "nobody", so that
// permissions bite also when the tests run as root. Returns the child's exit
// code, or -1 when the child could not give up its privileges.
template <class Body>
int RunUnprivileged(Body body)
{
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(255);
        _exit(body());
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -2;
    return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

TEST(ReliabilityFault, ReadOnlyDirectoryGivesFileNotOpened)
{
    VTempDir dir;
    const std::string readOnly = dir.File("read-only");
    std::filesystem::create_directory(readOnly);
    ::chmod(dir.Path().c_str(), 0755);
    ::chmod(readOnly.c_str(), 0555);
    const int code = RunUnprivileged([&] {
        auto pRoot = RandomModel(7);
        const WriteResult result = WriteFile(*pRoot, readOnly + "/doc.xml");
        return static_cast<int>(result);
    });
    if (code == -1) GTEST_SKIP() << "cannot run as an unprivileged user here";
    EXPECT_EQ(FileNotOpened, code);
    EXPECT_TRUE(NTest::Entries(readOnly).empty());
}

// An existing file that its owner may not write is not replaced, as opening it
// for writing would not be allowed either.
TEST(ReliabilityFault, ReadOnlyFileIsNotReplaced)
{
    VTempDir dir;
    const std::string writable = dir.File("writable");
    std::filesystem::create_directory(writable);
    ::chmod(dir.Path().c_str(), 0755);
    ::chmod(writable.c_str(), 0777);
    const std::string path = writable + "/doc.xml";
    std::ofstream(path) << "previous";
    ::chmod(path.c_str(), 0444);
    ::chown(path.c_str(), 65534, 65534);
    const int code = RunUnprivileged([&] {
        auto pRoot = RandomModel(7);
        return static_cast<int>(WriteFile(*pRoot, path));
    });
    if (code == -1) GTEST_SKIP() << "cannot run as an unprivileged user here";
    EXPECT_EQ(FileNotOpened, code);
    EXPECT_EQ("previous", ReadFile(path));
    EXPECT_EQ(std::vector<std::string>{"doc.xml"}, NTest::Entries(writable));
}

#endif // permissions are POSIX ones here

TEST(ReliabilityFault, DirectoriesThatCannotHoldTheFileGiveFileNotOpened)
{
    VTempDir dir;
    std::ofstream(dir.File("plain-file")) << "x";
    struct VCase {
        const char* pWhat;
        std::string path;
    } cases[] = {
        {"a regular file as the directory", dir.File("plain-file") + "/doc.xml"},
        {"a regular file two levels up", dir.File("plain-file") + "/sub/doc.xml"},
        {"a file system that takes no files", "/proc/romdx-reliability-doc.xml"},
    };
    for (const VCase& c : cases) {
        if (c.path.rfind("/proc/", 0) == 0 && !std::filesystem::is_directory("/proc/self")) continue;
        auto pRoot = RandomModel(11);
        EXPECT_EQ(FileNotOpened, WriteFile(*pRoot, c.path)) << c.pWhat;
        EXPECT_FALSE(std::filesystem::exists(c.path)) << c.pWhat;
    }
    EXPECT_EQ("x", ReadFile(dir.File("plain-file")));
    EXPECT_EQ(std::vector<std::string>{"plain-file"}, NTest::Entries(dir.Path()));
}

// --- exceptions thrown by the model in the middle of a document

constexpr std::uint64_t kFaultSeeds[] = {3, 17, 29, 101, 202, 303, 404, 505, 606, 707, 808, 909};
constexpr int kLayouts[] = {LayoutCompact, LayoutLineBreaks, LayoutIndented};
constexpr std::uint64_t kMaxPointsPerDocument = 40;
const char kFreshDirectoryVariable[] = "ROMDX_RELIABILITY_FRESH_DIR";

using NTest::ClearEnvironment;
using NTest::SetEnvironment;

std::string ReferenceName(std::uint64_t seed, int layout)
{
    return "seed" + std::to_string(seed) + "-layout" + std::to_string(layout) + ".xml";
}

// The probe calls at which faults are injected: every one of a short
// document, else the first, the last and points spread between them.
std::vector<std::uint64_t> InjectionPoints(std::uint64_t nCalls)
{
    std::vector<std::uint64_t> points;
    if (nCalls <= kMaxPointsPerDocument) {
        for (std::uint64_t n = 1; n <= nCalls; ++n) points.push_back(n);
        return points;
    }
    for (std::uint64_t i = 0; i < kMaxPointsPerDocument; ++i)
        points.push_back(1 + i * (nCalls - 1) / (kMaxPointsPerDocument - 1));
    return points;
}

// Each fault must pass to the caller unchanged, leave no file and no temporary
// file, keep the previous file; and the next document written must be
// byte-identical to the one a fresh process writes.
TEST(ReliabilityFaultDeathTest, ModelExceptionsAnywhereLeaveNoTraceAndDoNotSkewTheNextDocument)
{
    // The reference documents come from a process of their own: the death-test
    // child, started afresh, writes them where this process says.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::unique_ptr<VTempDir> pDir;
    std::string fresh;
    if (const char* pFresh = std::getenv(kFreshDirectoryVariable)) {
        fresh = pFresh;
    } else {
        pDir = std::make_unique<VTempDir>();
        fresh = pDir->File("fresh");
        SetEnvironment(kFreshDirectoryVariable, fresh.c_str());
    }
    EXPECT_EXIT(
        {
            std::filesystem::create_directory(fresh);
            for (std::uint64_t seed : kFaultSeeds) {
                for (int layout : kLayouts) {
                    auto pRoot = RandomModel(seed);
                    if (WriteFile(*pRoot, fresh + "/" + ReferenceName(seed, layout), layout) != DocumentWritten)
                        std::exit(1);
                }
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    ClearEnvironment(kFreshDirectoryVariable);
    ASSERT_TRUE(pDir);

    const std::string work = pDir->File("work");
    std::filesystem::create_directory(work);
    const std::string previousPath = work + "/previous.xml";
    const std::string absentPath = work + "/absent.xml";
    const std::string nextPath = work + "/next.xml";
    std::ofstream(previousPath) << "previous document";
    std::uint64_t nFaults = 0;
    for (std::uint64_t seed : kFaultSeeds) {
        for (int layout : kLayouts) {
            const std::string reference = ReadFile(fresh + "/" + ReferenceName(seed, layout));
            ASSERT_FALSE(reference.empty());
            NTest::ArmProbes();
            {
                auto pRoot = RandomModel(seed);
                ASSERT_EQ(DocumentWritten, WriteFile(*pRoot, nextPath, layout));
            }
            const std::uint64_t nCalls = NTest::ProbeCalls();
            ASSERT_GT(nCalls, 1u);
            EXPECT_EQ(reference, ReadFile(nextPath)) << "seed " << seed << ", layout " << layout;
            std::filesystem::remove(nextPath);

            for (std::uint64_t point : InjectionPoints(nCalls)) {
                const std::string where = "seed " + std::to_string(seed) + ", layout " + std::to_string(layout) +
                                          ", fault at call " + std::to_string(point) + " of " + std::to_string(nCalls);
                for (const std::string& path : {previousPath, absentPath}) {
                    auto pRoot = RandomModel(seed);
                    // Alternately a model fault and a failed allocation; each must arrive as thrown.
                    const bool outOfMemory = nFaults % 2 == 1;
                    NTest::ArmProbes(point, outOfMemory ? NTest::VFaultKind::OutOfMemory : NTest::VFaultKind::ModelFault);
                    bool arrived = false;
                    try {
                        WriteFile(*pRoot, path, layout);
                    } catch (const NTest::VInjectedFault& fault) {
                        arrived = !outOfMemory && fault.Call() == point;
                    } catch (const std::bad_alloc&) {
                        arrived = outOfMemory && NTest::ProbeCalls() == point;
                    }
                    NTest::ArmProbes();
                    ++nFaults;
                    EXPECT_TRUE(arrived) << where << (outOfMemory ? " (std::bad_alloc)" : "");
                }
                EXPECT_EQ("previous document", ReadFile(previousPath)) << where;
                EXPECT_EQ(std::vector<std::string>{"previous.xml"}, NTest::Entries(work)) << where;

                auto pRoot = RandomModel(seed);
                ASSERT_EQ(DocumentWritten, WriteFile(*pRoot, nextPath, layout)) << where;
                ASSERT_EQ(reference, ReadFile(nextPath)) << where;
                std::filesystem::remove(nextPath);
            }
        }
    }
    std::printf("faults: %llu exceptions (model faults and failed allocations) injected over %zu documents\n", static_cast<unsigned long long>(nFaults),
                sizeof(kFaultSeeds) / sizeof(kFaultSeeds[0]) * 3);
}

} // namespace
