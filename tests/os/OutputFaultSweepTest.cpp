// Every system call of a Write failing in turn, in each case of the output
// file (a new file, one in a directory still to be made, a replaced file, a
// link, a file with two names, a read-only directory, another user's file in
// a sticky directory, a device): with EIO, ENOSPC and EACCES the Write ends
// written through another way or with 10 or 11 and the system's reason, the
// old target byte for byte as it was and nothing left beside it; interrupted
// (EINTR), it is written. The calls fail through the OS layer's fault seam.
// On Windows the first three cases, with the Windows errors of the three
// (nothing there is interrupted).
#include "os/OsFaults.h"
#include "os/OsFileSystem.h"
#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "RoMDX30Writer/WriteOutcome.h"
#include "support/FaultSweep.h"
#include "support/OutputFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#if !defined(_WIN32)
#  include <sys/stat.h>
#  include <sys/wait.h>
#  include <unistd.h>
#  if defined(__linux__)
#    include <sys/xattr.h>
#  endif
#endif

namespace {

using namespace NRoMDX30Writer;
using NRoMDX30Writer::NOs::NFault::VInjection;
using NTest::VCall;
using NTest::VFault;

#if defined(_WIN32)
using mode_t = int;
#else
bool IsRoot() { return ::geteuid() == 0; }
#endif

// What one Write gave.
struct VOutcome {
    int result = 0;
    std::string reason;
    std::vector<std::string> warnings;
    std::uint64_t nBytes = 0;
    bool injected = false;
    std::vector<VCall> calls;

    std::string Text() const
    {
        std::ostringstream out;
        out << result << '\n' << injected << '\n' << nBytes << '\n' << reason << '\n' << warnings.size() << '\n';
        for (const std::string& warning : warnings) out << warning << '\n';
        out << calls.size() << '\n';
        for (const VCall call : calls) out << static_cast<int>(call) << '\n';
        return out.str();
    }
    static VOutcome FromText(const std::string& text)
    {
        VOutcome outcome;
        std::istringstream in(text);
        std::string line;
        std::size_t n = 0;
        in >> outcome.result >> outcome.injected >> outcome.nBytes;
        std::getline(in, line);
        std::getline(in, outcome.reason);
        in >> n;
        std::getline(in, line);
        for (std::size_t i = 0; i < n && std::getline(in, line); ++i) outcome.warnings.push_back(line);
        in >> n;
        for (std::size_t i = 0; i < n; ++i) {
            int call = 0;
            in >> call;
            outcome.calls.push_back(static_cast<VCall>(call));
        }
        return outcome;
    }
};

// One Write of `model` to `path`, with `pFault` failing (or counting only).
VOutcome WriteOnce(NMDX40::VMdx& model, const std::string& path, const VFault* pFault)
{
    VOutcome outcome;
    IRoMDX30Writer* pWriter = CreateRoMDX30Writer();
    {
        const std::unique_ptr<VInjection> pInjection =
            pFault ? std::make_unique<VInjection>(pFault->call, pFault->nth, pFault->error)
                   : std::make_unique<VInjection>();
        outcome.result = pWriter->Write(model, NTest::Wide(path).c_str(), LayoutIndented);
        outcome.injected = pInjection->Injected();
        outcome.calls = NTest::CallsOf(*pInjection);
    }
    DestroyRoMDX30Writer(pWriter);
    const VWriteOutcome written = LastWriteOutcome();
    outcome.reason = written.reason;
    outcome.warnings = written.warnings;
    outcome.nBytes = written.nBytes;
    return outcome;
}

// The files of one run: the output's directory, a private TMPDIR, and what
// the case puts there. Made anew for every run.
class VFixture {
public:
    explicit VFixture(bool otherUser) : mOtherUser(otherUser)
    {
        std::filesystem::create_directory(Out());
        std::filesystem::create_directory(Temporaries());
#if !defined(_WIN32)
        ::chmod(Temporaries().c_str(), 0700);
        if (mOtherUser) Give(Temporaries());
#endif
    }
    // A read-only directory is emptied only once it may be written again.
    ~VFixture()
    {
#if !defined(_WIN32)
        ::chmod(Path("locked").c_str(), 0755);
#endif
    }
    VFixture(const VFixture&) = delete;
    VFixture& operator=(const VFixture&) = delete;
    std::string Path(const std::string& relative) const { return mRoot.File(relative); }
    std::string Out() const { return mRoot.File("out"); }
    std::string Temporaries() const { return mRoot.File("tmp"); }
    const std::string& Root() const { return mRoot.Path(); }
    bool OtherUser() const { return mOtherUser; }
#if !defined(_WIN32)
    // A file or directory of the second user's.
    void Give(const std::string& path) const
    {
        if (::chown(path.c_str(), NTest::kNobody, NTest::kNobody) != 0) std::perror(path.c_str());
    }
#endif

    std::string target; // the path written
    std::string skipped;

private:
    NTest::VTempDir mRoot;
    bool mOtherUser;
};

// An attribute of the old file the replaced one is to keep, or name in a warning.
const char* const kAttribute = "user.origin";
const char* const kAttributeValue = "fault sweep";

struct VOutputCase {
    const char* pName;
    // The Write runs as the second user (root only): where a refusal of the
    // system is the case, root would not meet it.
    bool otherUser;
    // Puts the old files in place and names the target.
    std::function<void(VFixture&, const std::string& old)> prepare;
    // The attribute of the target to be kept.
    bool attribute = false;
    // Directories the Write makes on the way, which a failure may leave.
    std::vector<std::string> made = {};
};

void Put(const std::string& path, const std::string& content, mode_t mode)
{
    NTest::PutFile(path, content);
#if defined(_WIN32)
    (void)mode;
#else
    ::chmod(path.c_str(), mode);
#endif
}

const VOutputCase kCases[] = {
    {"a new file", false, [](VFixture& f, const std::string&) { f.target = f.Out() + "/new.xml"; }},
    {"a new file in a directory still to be made",
     false,
     [](VFixture& f, const std::string&) { f.target = f.Out() + "/made/deeper/new.xml"; },
     false,
     {"out/made", "out/made/deeper"}},
    {"a file replaced", false,
     [](VFixture& f, const std::string& old) {
         f.target = f.Out() + "/doc.xml";
         Put(f.target, old, 0640);
#if defined(__linux__)
         if (::setxattr(f.target.c_str(), kAttribute, kAttributeValue, std::strlen(kAttributeValue), 0) != 0)
             f.skipped = std::string("no user attributes here: ") + std::strerror(errno);
#endif
     },
     true},
#if !defined(_WIN32)
    {"a link to a file", false,
     [](VFixture& f, const std::string& old) {
         Put(f.Out() + "/doc.xml", old, 0644);
         f.target = f.Out() + "/link.xml";
         ::symlink("doc.xml", f.target.c_str());
     }},
    {"a file with two names", false,
     [](VFixture& f, const std::string& old) {
         f.target = f.Out() + "/a.xml";
         Put(f.target, old, 0644);
         ::link(f.target.c_str(), (f.Out() + "/b.xml").c_str());
     }},
    {"a writable file in a read-only directory", IsRoot(),
     [](VFixture& f, const std::string& old) {
         const std::string locked = f.Path("locked");
         ::mkdir(locked.c_str(), 0755);
         f.target = locked + "/doc.xml";
         Put(f.target, old, 0666);
         if (f.OtherUser()) f.Give(locked);
         ::chmod(locked.c_str(), 0555);
     }},
    {"another user's file in a sticky directory", true,
     [](VFixture& f, const std::string& old) {
         if (!IsRoot()) f.skipped = "needs root to act as a second user";
         const std::string shared = f.Path("shared");
         ::mkdir(shared.c_str(), 0755);
         ::chmod(shared.c_str(), 01777);
         f.target = shared + "/doc.xml";
         Put(f.target, old, 0666);
     }},
    {"a device", false, [](VFixture& f, const std::string&) { f.target = "/dev/null"; }},
#endif
};

// The Write of one run, where the case has it made: here, or by the second
// user in a child process (which tells what it gave through a pipe).
VOutcome Run(NMDX40::VMdx& model, const VFixture& fixture, const VFault* pFault)
{
    if (!fixture.OtherUser()) {
        const NTest::VTemporaryDirectoryVariable temporaries(fixture.Temporaries());
        return WriteOnce(model, fixture.target, pFault);
    }
#if defined(_WIN32)
    return VOutcome();
#else
    int pipe[2];
    if (::pipe(pipe) != 0) return VOutcome();
    NTest::VChildSetup setup;
    setup.asNobody = true;
    setup.environment["TMPDIR"] = fixture.Temporaries();
    NTest::VChild child(setup, [&] {
        ::close(pipe[0]);
        const std::string text = WriteOnce(model, fixture.target, pFault).Text();
        const bool sent = ::write(pipe[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        return sent ? 0 : 1;
    });
    ::close(pipe[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe[0]);
    const int status = child.Wait();
    if (NTest::StatusText(status) != "exit 0") {
        ADD_FAILURE() << "the writing child ended with " << NTest::StatusText(status);
        return VOutcome();
    }
    return VOutcome::FromText(text);
#endif
}

// Whether the target kept its attribute, or a warning says why not.
testing::AssertionResult AttributeKeptOrNamed(const std::string& target, const VOutcome& outcome)
{
#if defined(__linux__)
    char value[64];
    const ssize_t n = ::getxattr(target.c_str(), kAttribute, value, sizeof value);
    if (n == static_cast<ssize_t>(std::strlen(kAttributeValue)) && std::string(value, n) == kAttributeValue)
        return testing::AssertionSuccess();
    for (const std::string& warning : outcome.warnings)
        if (warning.find("extended attribute") != std::string::npos) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the attribute " << kAttribute << " is gone, and no warning says so";
#else
    (void)target;
    (void)outcome;
    return testing::AssertionSuccess();
#endif
}

// The whole sweep of one case.
void Sweep(const VOutputCase& c, NMDX40::VMdx& model, const std::string& document)
{
    // Longer than the document: nothing of it may outlast a copy in place.
    const std::string old = NTest::OldContent(document.size() + (64u << 10));
    NTest::VSweepTally tally(c.pName);

    // The run nothing fails: its calls, and the files as a written document leaves them.
    std::map<std::string, std::string> before;
    std::map<std::string, std::string> written;
    std::vector<VCall> calls;
    {
        VFixture fixture(c.otherUser);
        c.prepare(fixture, old);
        if (!fixture.skipped.empty()) {
            std::printf("[   INFO   ] skipped %s: %s\n", c.pName, fixture.skipped.c_str());
            return;
        }
        before = NTest::TreeOf(fixture.Root());
        const VOutcome clean = Run(model, fixture, nullptr);
        ASSERT_EQ(DocumentWritten, clean.result) << c.pName << ": " << clean.reason;
        written = NTest::TreeOf(fixture.Root());
        calls = clean.calls;
        if (fixture.target != "/dev/null") {
            ASSERT_TRUE(document == NTest::ReadFile(fixture.target)) << c.pName << ": not the document";
        }
    }
    tally.Calls(calls.size());
    std::vector<int> errors = NTest::kSweepErrors;
#if !defined(_WIN32)
    errors.push_back(EINTR);
#endif
    for (const VFault& fault : NTest::EachCallFailing(calls, errors)) {
        const std::string where = std::string(c.pName) + ", " + NTest::FaultText(fault);
        VFixture fixture(c.otherUser);
        c.prepare(fixture, old);
        const VOutcome outcome = Run(model, fixture, &fault);
        const std::map<std::string, std::string> now = NTest::TreeOf(fixture.Root());
        EXPECT_TRUE(outcome.injected) << where << ": the call was not reached";
        const bool interrupted = fault.error == EINTR;
        if (outcome.result == DocumentWritten) {
            tally.Run(interrupted ? "written" : "written another way or with a warning", interrupted);
            EXPECT_TRUE(interrupted || !NTest::CarriesTheDocument(fault.call))
                << where << ": written, although the call that failed carries the document to the disk";
            bool modeRefused = false;
            for (const std::string& warning : outcome.warnings) {
                modeRefused = modeRefused || warning.compare(0, 9, "the mode ") == 0;
                EXPECT_NE(std::string::npos, warning.find(NOs::ReasonText(fault.error))) << where << ": " << warning;
            }
            if (modeRefused) {
                EXPECT_EQ("", NTest::TreeDifferences(NTest::WithoutModes(written), NTest::WithoutModes(now))) << where;
            } else {
                EXPECT_EQ("", NTest::TreeDifferences(written, now)) << where;
            }
            if (c.attribute) {
                EXPECT_TRUE(AttributeKeptOrNamed(fixture.target, outcome)) << where;
            }
            continue;
        }
        tally.Run(outcome.result == FileNotOpened ? "not opened (10)" : "not written (11)", interrupted);
        EXPECT_FALSE(interrupted) << where << ": an interrupted call failed the write with " << outcome.result << ", "
                                  << outcome.reason;
        EXPECT_TRUE(outcome.result == FileNotOpened || outcome.result == FileNotWritten)
            << where << ": " << outcome.result;
        if (outcome.result == FileNotOpened) {
            EXPECT_EQ(0u, outcome.nBytes) << where;
        }
        const std::string reason = NOs::ReasonText(fault.error);
        EXPECT_NE(std::string::npos, outcome.reason.find(reason))
            << where << ": the reason '" << outcome.reason << "' does not say '" << reason << "'";
        std::map<std::string, std::string> left = now;
        for (const std::string& directory : c.made)
            if (left.count(directory) != 0 && left[directory].compare(0, 9, "directory") == 0) left.erase(directory);
        EXPECT_EQ("", NTest::TreeDifferences(before, left)) << where << " (" << outcome.reason << ")";
    }
    std::printf("[   INFO   ] %s\n", tally.Line().c_str());
}

// A failure names its case by its words, not its bytes.
void PrintTo(const VOutputCase& c, std::ostream* pOut) { *pOut << c.pName; }

// A name for ctest: "a new file" becomes ANewFile.
std::string CaseName(const ::testing::TestParamInfo<VOutputCase>& info)
{
    std::string name;
    bool upper = true;
    for (const char* p = info.param.pName; *p; ++p) {
        if (*p == '\'') continue;
        if (!std::isalnum(static_cast<unsigned char>(*p))) {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
        upper = false;
    }
    return name;
}

class OutputFaultSweep : public ::testing::TestWithParam<VOutputCase> {};

TEST_P(OutputFaultSweep, EveryFailingCallKeepsTheOldFileOrWritesTheDocument)
{
    // Larger than a piece of the copy in place (64 KiB), so that it takes several.
    const std::unique_ptr<NMDX40::VMdx> pModel = NTest::ModelOfSize(200u << 10);
    std::string document;
    {
        NTest::VTempDir dir;
        ASSERT_EQ(DocumentWritten, WriteOnce(*pModel, dir.File("plain.xml"), nullptr).result);
        document = NTest::ReadFile(dir.File("plain.xml"));
    }
    Sweep(GetParam(), *pModel, document);
}

INSTANTIATE_TEST_SUITE_P(Cases, OutputFaultSweep, ::testing::ValuesIn(kCases), CaseName);

} // namespace
