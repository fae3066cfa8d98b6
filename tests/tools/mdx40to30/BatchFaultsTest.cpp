// A converter batch when system calls fail, made to fail through the OS
// layer's fault seam, the batch running here as it runs with one job.
//
// The sweep: every system call of a batch with --report failing in turn: two
// inputs (one with findings) into a directory, one output replacing an old
// file with an extended attribute, one new, and the report replacing an old
// one. With EIO, ENOSPC and EACCES the run ends with 0, every file written,
// or with 3 and, for each file not written, an error naming it with the
// system's reason (in the report too, where the report is written), that
// file as it was and nothing left beside it; interrupted (EINTR), it ends
// with 0 and the clean run's files.
#include "VBatch.h"
#include "VModelFileSource.h"
#include "VReporter.h"

#include "os/OsFaults.h"
#include "os/OsFileSystem.h"
#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "support/FaultSweep.h"
#include "support/OutputFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#  include <cerrno>
#  include <cstdio>
#  include <cstring>
#  include <map>
#  include <memory>
#  include <set>
#  include <sstream>
#  include <string>
#  include <vector>

#  include <sys/stat.h>
#  if defined(__linux__)
#    include <sys/xattr.h>
#  endif
#endif

namespace NMdx40To30 {
namespace {

#if !defined(_WIN32)

using NRoMDX30Writer::NOs::NFault::VInjection;
using NTest::VCall;
using NTest::VFault;

const std::string kOldDocument = NTest::OldContent(40u << 10);
const std::string kOldReport = "[\n  {\"the\": \"previous report\"}\n]\n";

// The files of one run, made anew for each.
class VBatchFixture {
public:
    VBatchFixture()
    {
        ::mkdir(mRoot.File("in").c_str(), 0755);
        ::mkdir(mRoot.File("out").c_str(), 0755);
        ::mkdir(mRoot.File("tmp").c_str(), 0700);
        NTest::PutFile(mRoot.File("in/lossy.mdx40.xml"),
                       NTest::ReadFile(std::string(ROMDX_SOURCE_DIR) + "/examples/lossy.mdx40.xml"));
        NTest::PutFile(mRoot.File("in/names.mdx40.xml"), NTest::InputOfSize(20u << 10));
        NTest::PutFile(Replaced(), kOldDocument);
        ::chmod(Replaced().c_str(), 0640);
#  if defined(__linux__)
        ::setxattr(Replaced().c_str(), "user.origin", "sweep", 5, 0);
#  endif
        NTest::PutFile(Report(), kOldReport);
    }
    std::string Replaced() const { return mRoot.File("out/lossy.mdx30.xml"); }
    std::string Made() const { return mRoot.File("out/names.mdx30.xml"); }
    std::string Report() const { return mRoot.File("report.json"); }
    const std::string& Root() const { return mRoot.Path(); }
    VOptions Options() const
    {
        VOptions options;
        options.inputs = {mRoot.File("in/lossy.mdx40.xml"), mRoot.File("in/names.mdx40.xml")};
        options.outputDir = mRoot.File("out");
        options.reportFile = Report();
        options.quiet = true;
        return options;
    }

private:
    NTest::VTempDir mRoot;
};

struct VRun {
    int code = -1;
    std::string messages;
    bool injected = false;
    std::vector<VCall> calls;
};

VRun RunBatch(const VBatchFixture& fixture, const VFault* pFault)
{
    VRun run;
    std::ostringstream messages;
    std::ostringstream document;
    VModelFileSource source;
    NRoMDX30Writer::IRoMDX30Writer* pWriter = CreateRoMDX30Writer();
    {
        const NTest::VTemporaryDirectoryVariable temporaries(fixture.Root() + "/tmp");
        VReporter reporter(messages, false, true);
        VBatch batch(source, *pWriter, reporter, document);
        const std::unique_ptr<VInjection> pInjection =
            pFault ? std::make_unique<VInjection>(pFault->call, pFault->nth, pFault->error)
                   : std::make_unique<VInjection>();
        run.code = batch.Run(fixture.Options());
        run.injected = pInjection->Injected();
        run.calls = NTest::CallsOf(*pInjection);
    }
    DestroyRoMDX30Writer(pWriter);
    run.messages = messages.str();
    return run;
}

// The entries of a report, one a line, without the commas between them and
// with the run's own directory as ROOT.
std::set<std::string> EntriesOf(const std::string& report, const std::string& root)
{
    std::set<std::string> entries;
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) {
        if (line == "[" || line == "]") continue;
        if (!line.empty() && line.back() == ',') line.pop_back();
        for (std::size_t at; (at = line.find(root)) != std::string::npos;) line.replace(at, root.size(), "ROOT");
        entries.insert(line);
    }
    return entries;
}

// The error line of a file in the messages ("PATH: error: ..."), empty when none.
std::string ErrorAbout(const std::string& messages, const std::string& path)
{
    std::istringstream in(messages);
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, path.size() + 9, path + ": error: ") == 0) return line;
    return std::string();
}

// A flush to the disk that fails is an output not written: exit 3, the
// output's error with the system's reason (in the report too), the old
// output as it was, and the other input written all the same.
TEST(BatchFaults, AFailedFlushIsExitThreeAndKeepsTheOldOutput)
{
    VBatchFixture fixture;
    const VFault fault{VCall::Sync, 1, EIO};
    const VRun run = RunBatch(fixture, &fault);
    EXPECT_TRUE(run.injected);
    EXPECT_EQ(kExitOutputFailed, run.code) << run.messages;
    EXPECT_EQ(fixture.Replaced() + ": error: writing the output file failed: Input/output error",
              ErrorAbout(run.messages, fixture.Replaced()));
    EXPECT_TRUE(kOldDocument == NTest::ReadFile(fixture.Replaced()));
    EXPECT_EQ(0u, NTest::ReadFile(fixture.Made()).rfind("<?xml", 0));
    EXPECT_NE(
        std::string::npos,
        NTest::ReadFile(fixture.Report())
            .find("{\"file\": \"" + fixture.Replaced() + "\", \"input\": \"" + fixture.Root() + "/in/lossy.mdx40.xml" +
                  "\", \"kind\": \"error\", \"severity\": \"error\", \"message\": \"writing the output file failed: Input/output error\"}"));
    EXPECT_EQ((std::vector<std::string>{"lossy.mdx30.xml", "names.mdx30.xml"}),
              NTest::Entries(fixture.Root() + "/out"));
}

TEST(BatchFaultSweep, EveryFailingCallOfABatchWithAReportEndsWithTheDocumentedCode)
{
    std::map<std::string, std::string> before;
    std::map<std::string, std::string> written;
    std::vector<VCall> calls;
    std::set<std::string> cleanEntries;
    {
        VBatchFixture fixture;
        before = NTest::TreeOf(fixture.Root());
        const VRun clean = RunBatch(fixture, nullptr);
        ASSERT_EQ(kExitSuccess, clean.code) << clean.messages;
        written = NTest::TreeOf(fixture.Root());
        const std::string report = NTest::ReadFile(fixture.Report());
        ASSERT_NE(std::string::npos, report.find("dangling-reference")) << report;
        cleanEntries = EntriesOf(report, fixture.Root());
        calls = clean.calls;
    }
    // The report is looked at apart: a failed output adds its error to it.
    before.erase("report.json");
    written.erase("report.json");

    NTest::VSweepTally tally("a converter batch with --report");
    tally.Calls(calls.size());
    std::vector<int> errors = NTest::kSweepErrors;
    errors.push_back(EINTR);
    for (const VFault& fault : NTest::EachCallFailing(calls, errors)) {
        const std::string where = NTest::FaultText(fault);
        VBatchFixture fixture;
        const VRun run = RunBatch(fixture, &fault);
        EXPECT_TRUE(run.injected) << where << ": the call was not reached";
        const bool interrupted = fault.error == EINTR;
        const std::string reason = NRoMDX30Writer::NOs::ReasonText(fault.error);

        // What the run says of each file, and what each file must then hold.
        std::map<std::string, std::string> expected = written;
        std::size_t nFailed = 0;
        for (const std::string& path : {fixture.Replaced(), fixture.Made()}) {
            const std::string error = ErrorAbout(run.messages, path);
            if (error.empty()) continue;
            ++nFailed;
            EXPECT_NE(std::string::npos, error.find(": " + reason)) << where << ": " << error;
            const std::string relative = path.substr(fixture.Root().size() + 1);
            if (before.count(relative))
                expected[relative] = before[relative];
            else
                expected.erase(relative);
        }
        const std::string reportError = ErrorAbout(run.messages, fixture.Report());
        const std::string report = NTest::ReadFile(fixture.Report());
        if (reportError.empty()) {
            // Written whole: the clean run's entries, and those of the files that failed or warned.
            const std::set<std::string> entries = EntriesOf(report, fixture.Root());
            std::size_t nAdded = 0;
            for (const std::string& entry : entries) {
                if (cleanEntries.count(entry)) continue;
                ++nAdded;
                EXPECT_NE(std::string::npos, entry.find(reason)) << where << ": " << entry;
            }
            EXPECT_LE(nFailed, nAdded) << where << ": the report lacks the failed outputs";
            EXPECT_EQ(cleanEntries.size() + nAdded, entries.size()) << where << ": " << report;
        } else {
            ++nFailed;
            EXPECT_NE(std::string::npos, reportError.find(": " + reason)) << where << ": " << reportError;
            EXPECT_EQ(kOldReport, report) << where;
        }
        const std::map<std::string, std::string> now = [&] {
            std::map<std::string, std::string> tree = NTest::TreeOf(fixture.Root());
            tree.erase("report.json");
            return tree;
        }();
        const bool modeRefused = run.messages.find("warning: the mode ") != std::string::npos;
        EXPECT_EQ("", modeRefused ? NTest::TreeDifferences(NTest::WithoutModes(expected), NTest::WithoutModes(now))
                                  : NTest::TreeDifferences(expected, now))
            << where << ":\n"
            << run.messages;

        if (nFailed == 0) {
            tally.Run(interrupted ? "ended with 0" : "ended with 0 another way or with a warning", interrupted);
            EXPECT_EQ(kExitSuccess, run.code) << where << ":\n" << run.messages;
            EXPECT_TRUE(interrupted || !NTest::CarriesTheDocument(fault.call))
                << where << ": every file written, although the call that failed carries one to the disk";
        } else {
            tally.Run("ended with 3", interrupted);
            EXPECT_FALSE(interrupted) << where << ": an interrupted call failed the run:\n" << run.messages;
            EXPECT_EQ(kExitOutputFailed, run.code) << where << ":\n" << run.messages;
        }
    }
    std::printf("[   INFO   ] %s\n", tally.Line().c_str());
}

#endif

} // namespace
} // namespace NMdx40To30
