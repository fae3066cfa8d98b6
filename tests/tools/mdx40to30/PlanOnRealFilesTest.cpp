// Command lines whose files meet on disk where their names differ: through a
// directory link, a dangling link, the descriptor behind standard output, "\"
// read as a separator. Each runs the program on real files; a refused one
// exits with 2 before anything is read, names what meets, and leaves every
// file as it was. Devices and terminals may be shared.
#include "support/OutputFixtures.h"
#include "support/TestSupport.h"

#include <cstdio>
#include <gtest/gtest.h>

#if !defined(_WIN32) && defined(ROMDX_MDX40TO30)
#  include <cerrno>
#  include <cstdlib>
#  include <map>
#  include <sstream>
#  include <string>
#  include <thread>
#  include <utility>
#  include <vector>

#  include <fcntl.h>
#  include <sys/stat.h>
#  include <unistd.h>
#endif

namespace {

#if !defined(_WIN32) && defined(ROMDX_MDX40TO30)

// Small but complete: converting it ends with exit 0 and a report of "[]", which the case with the
// report in a file relies on.
const char* const kModel = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MDX VERSION=\"3.0\">\n  <ADMINISTRATION>\n"
                           "    <ECU_NAME>Door</ECU_NAME>\n  </ADMINISTRATION>\n</MDX>\n";

// Makes what a case's setup names, below `root`, step by step (";" between
// steps): "dir PATH", "link TARGET NAME", "model PATH" (a valid input),
// "junk PATH" (an input that is not XML: reading it would say so), "file PATH"
// (some old content).
void Prepare(const std::string& root, const std::string& steps)
{
    // Names cannot contain blanks or semicolons, as those separate words and steps. The blank
    // after a semicolon is skipped by the word extraction. Steps run from left to right, so a
    // folder has to come before what is put into it.
    std::istringstream in(steps);
    std::string step;
    while (std::getline(in, step, ';')) {
        std::istringstream words(step);
        std::string verb, first, second;
        words >> verb >> first >> second;
        // A link has its target first and its own name second, as symlink() takes them. Only the
        // name is put below the root. The target is stored as written and so counts from the
        // link's folder: "link a A/b" makes A/b lead to A/a.
        const std::string path = root + "/" + (verb == "link" ? second : first);
        // The ASSERT_ and FAIL macros return from the function they stand in, which is why this
        // one returns void.
        if (verb == "dir")
            ASSERT_EQ(0, ::mkdir(path.c_str(), 0755)) << step;
        else if (verb == "link")
            ASSERT_EQ(0, ::symlink(first.c_str(), path.c_str())) << step;
        else if (verb == "model")
            NTest::PutFile(path, kModel);
        else if (verb == "junk")
            NTest::PutFile(path, "not a document\n");
        else if (verb == "file")
            NTest::PutFile(path, "old content\n");
        else
            FAIL() << "unknown step '" << step << "'";
    }
}

// One command line with the files it finds and what must come of it. The paths in the arguments
// and in the setup are relative to the case's own directory, in which the program is started, so
// the expected messages hold no temporary path.
struct VPlanCase {
    const char* pName;
    const char* pSetup;
    std::vector<std::string> arguments;
    // Where standard output goes: "> FILE" (made empty), ">> FILE", "terminal", or "" (/dev/null).
    const char* pStandardOutput;
    // The exit code: 2 for a refusal, 0 for a run that goes through. With 0 the error text is null
    // and standard error is not compared.
    int code;
    // For a refusal, the whole of standard error.
    const char* pError;
    // After a run that writes: how each written file begins (everything
    // else stays as it was), or what the terminal shows ("terminal").
    std::vector<std::pair<const char*, const char*>> written;
};

// In the first case A/b is a link to A/a, so the two inputs are different files, yet both outputs
// are A/a/foo.mdx30.xml. The second input is junk: a program that read before it planned would
// complain about XML instead. A backslash is an ordinary character in a POSIX file name, but the
// converter reads it as a separator, so "L\b.xml" reaches D/b.xml through the link L. The cases
// with ">>" append, because ">" would empty the input before the program could look at it.
const std::vector<VPlanCase>& PlanCases()
{
    // clang-format off
    static const std::vector<VPlanCase> kCases = {
        {"outputs that meet below a directory link", "dir A; dir A/a; link a A/b; model A/a/foo.xml; junk A/a/foo.mdx40.xml",
         {"A/a/foo.xml", "A/b/foo.mdx40.xml"}, "", 2,
         "mdx40to30: error: 'A/a/foo.xml' and 'A/b/foo.mdx40.xml' would both be written to one file "
         "('A/a/foo.mdx30.xml' is 'A/b/foo.mdx30.xml')\n", {}},
        {"existing outputs that meet through a directory link",
         "dir A; dir A/a; link a A/b; model A/a/foo.xml; junk A/a/foo.mdx40.xml; file A/a/foo.mdx30.xml",
         {"A/a/foo.xml", "A/b/foo.mdx40.xml"}, "", 2,
         "mdx40to30: error: 'A/a/foo.xml' and 'A/b/foo.mdx40.xml' would both be written to one file "
         "('A/a/foo.mdx30.xml' is 'A/b/foo.mdx30.xml')\n", {}},
        {"an output that is a dangling link to the report", "model in.xml; link report.json out.xml",
         {"in.xml", "-o", "out.xml", "--report", "report.json"}, "", 2,
         "mdx40to30: error: the report 'report.json' would overwrite the output of 'in.xml'\n", {}},
        {"an output that is a dangling link to the report through a directory link",
         "model in.xml; dir real; link real L; link L/report.json out.xml",
         {"in.xml", "-o", "out.xml", "--report", "real/report.json"}, "", 2,
         "mdx40to30: error: the report 'real/report.json' would overwrite the output of 'in.xml'\n", {}},
        {"an output that is a dangling link to another input's output", "model a.xml; junk b.xml; link b.mdx30.xml a.mdx30.xml",
         {"a.xml", "b.xml"}, "", 2,
         "mdx40to30: error: 'a.xml' and 'b.xml' would both be written to one file ('a.mdx30.xml' is 'b.mdx30.xml')\n", {}},
        {"-o - with --report /dev/stdout", "model in.xml", {"in.xml", "-o", "-", "--report", "/dev/stdout"}, "> f", 2,
         "mdx40to30: error: the report '/dev/stdout' and the document of 'in.xml' would be written into one stream\n", {}},
        {"-o - with --report /dev/fd/1", "model in.xml", {"in.xml", "-o", "-", "--report", "/dev/fd/1"}, "> f", 2,
         "mdx40to30: error: the report '/dev/fd/1' and the document of 'in.xml' would be written into one stream\n", {}},
        {"-o /dev/stdout with --report -", "model in.xml", {"in.xml", "-o", "/dev/stdout", "--report", "-"}, "> f", 2,
         "mdx40to30: error: the report (standard output) and the document of 'in.xml' would be written into one stream\n", {}},
        {"-o /proc/self/fd/1 with --report -", "model in.xml", {"in.xml", "-o", "/proc/self/fd/1", "--report", "-"}, "> f", 2,
         "mdx40to30: error: the report (standard output) and the document of 'in.xml' would be written into one stream\n", {}},
        {"--report naming the file standard output goes to", "model in.xml", {"in.xml", "-o", "-", "--report", "f"}, "> f", 2,
         "mdx40to30: error: the report 'f' and the document of 'in.xml' would be written into one stream\n", {}},
        {"-o and --report both /dev/null", "model in.xml", {"in.xml", "-o", "/dev/null", "--report", "/dev/null"}, "", 0,
         nullptr, {}},
        {"-o - with --report /dev/stdout on a terminal", "model in.xml", {"in.xml", "-o", "-", "--report", "/dev/stdout"},
         "terminal", 0, nullptr, {{"terminal", "<MDX VERSION"}, {"terminal", "["}}},
        {"-o /dev/stdout with --report - on a terminal", "model in.xml", {"in.xml", "-o", "/dev/stdout", "--report", "-"},
         "terminal", 0, nullptr, {{"terminal", "<MDX VERSION"}, {"terminal", "["}}},
        {"-o - with the report in a file", "model in.xml", {"in.xml", "-o", "-", "--report", "r.json"}, "> f", 0, nullptr,
         {{"f", "<?xml"}, {"r.json", "[]\n"}}},
        {"-o with '\\' through a directory link, naming the input", "dir D; link D L; model D/b.xml",
         {"D/b.xml", "-o", "L\\b.xml"}, "", 2, "mdx40to30: error: the output of 'D/b.xml' would overwrite the input 'D/b.xml'\n",
         {}},
        {"--report with '\\' through a directory link, naming the input", "dir D; link D L; model D/b.xml",
         {"D/b.xml", "--report", "L\\b.xml"}, "", 2,
         "mdx40to30: error: the report 'L\\b.xml' would overwrite the input 'D/b.xml'\n", {}},
        {"--check --report with '\\' through a directory link, naming the input", "dir D; link D L; model D/b.xml",
         {"D/b.xml", "--check", "--report", "L\\b.xml"}, "", 2,
         "mdx40to30: error: the report 'L\\b.xml' would overwrite the input 'D/b.xml'\n", {}},
        {"-o - appended to the input", "model x.xml", {"x.xml", "-o", "-"}, ">> x.xml", 2,
         "mdx40to30: error: the output of 'x.xml' (standard output) would overwrite the input 'x.xml'\n", {}},
        {"-o /dev/stdout appended to the input", "model x.xml", {"x.xml", "-o", "/dev/stdout"}, ">> x.xml", 2,
         "mdx40to30: error: the output of 'x.xml' would overwrite the input 'x.xml'\n", {}},
        {"--check --report - appended to the input", "model x.xml", {"x.xml", "--check", "--report", "-"}, ">> x.xml", 2,
         "mdx40to30: error: the report (standard output) would overwrite the input 'x.xml'\n", {}},
    };
    // clang-format on
    return kCases;
}

// The run of one case: its wait status, and what a terminal as its standard output showed.
int RunCase(const VPlanCase& c, const std::string& directory, const std::string& errors, std::string& shown)
{
    // Standard error goes to a file outside the case's directory; within it, the file would count
    // as a change made by the run.
    NTest::VChildSetup setup;
    setup.directory = directory;
    setup.standardError = errors;
    const std::string redirect = c.pStandardOutput;
    // A master that stays -1 means that no terminal is in use, which decides below whether there
    // is anything to read.
    int master = -1;
    int slave = -1;
    if (redirect == "terminal") {
        // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test
        // process.
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        // The caller takes -1 to mean that there is no pseudo-terminal and passes over the case.
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return -1;
        slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
        if (slave < 0) return -1;
        // The program writes to the slave side; what it shows is read from the master side.
        setup.outputDescriptor = slave;
    } else if (redirect.rfind(">> ", 0) == 0) {
        // rfind with position 0 looks at the start alone, so it tests for a prefix. For ">> x.xml"
        // the three characters of the prefix are cut and "x.xml" is opened in the case's
        // directory.
        setup.standardOutput = directory + "/" + redirect.substr(3);
        setup.appendOutput = true;
    } else if (redirect.rfind("> ", 0) == 0) {
        setup.standardOutput = directory + "/" + redirect.substr(2);
    }
    // The program's own path comes first, as the argument list of a process begins with its name.
    std::vector<std::string> arguments{ROMDX_MDX40TO30};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    NTest::VChild child(setup, arguments);
    if (master < 0) return child.Wait();
    // Read while the program writes: a full terminal would hold it up.
    ::close(slave);
    // The test's own copy of the slave is closed first, after the child was made with it. Were it
    // still open, the terminal would keep a writer after the program's end, the read would not
    // finish and the join below would wait forever.
    std::thread reader([master, &shown] {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n > 0)
                shown.append(buffer, static_cast<std::size_t>(n));
            else if (n < 0 && errno == EINTR)
                continue;
            else
                break; // EIO: every end of the terminal is closed
        }
    });
    const int status = child.Wait();
    // The thread appends to the caller's string, so it has to be finished before the string is
    // looked at. Joining after the wait also collects output still held in the terminal when the
    // program ended.
    reader.join();
    ::close(master);
    return status;
}

// Each case gets a fresh directory, which is recorded before and after the run. Files the case
// expects to be written are checked and then set back in the second record, so that the last
// comparison covers everything else, including files nobody expected.
TEST(ConverterPlanOnRealFiles, RefusesFilesThatMeetOnDiskAndLeavesEverythingAsItWas)
{
    for (const VPlanCase& c : PlanCases()) {
        SCOPED_TRACE(c.pName);
        NTest::VTempDir dir;
        NTest::VTempDir logs;
        Prepare(dir.Path(), c.pSetup);
        const std::string redirect = c.pStandardOutput;
        // A shell empties the file of ">" before it starts the program. Doing the same ahead of
        // the first record keeps that from looking like a change when the program refuses.
        if (redirect.rfind("> ", 0) == 0) NTest::PutFile(dir.File(redirect.substr(2)), "");
        const std::map<std::string, std::string> before = NTest::Snapshot(dir.Path());
        std::string shown;
        const int status = RunCase(c, dir.Path(), logs.File("stderr.txt"), shown);
        if (status == -1) {
            // The other cases still run; this one needs a terminal to write to.
            std::printf("[  SKIPPED ] %s: no pseudo-terminal here\n", c.pName);
            // Skipping by hand and not with GTEST_SKIP, which would leave the whole test and with
            // it the remaining cases.
            continue;
        }
        const std::string errors = NTest::ReadFile(logs.File("stderr.txt"));
        EXPECT_EQ("exit " + std::to_string(c.code), NTest::StatusText(status)) << errors;
        if (c.pError) {
            EXPECT_EQ(c.pError, errors);
        }
        // Not const, since the entries of written files are set back below.
        std::map<std::string, std::string> after = NTest::Snapshot(dir.Path());
        for (const auto& written : c.written) {
            const std::string what = written.first;
            if (what == "terminal") {
                // Searched for anywhere in the text: document and report share the terminal, so
                // neither has to stand at its start.
                EXPECT_NE(std::string::npos, shown.find(written.second)) << "the terminal showed: " << shown;
                continue;
            }
            // "file MODE " and the content.
            const std::string content = after[what].substr(std::min(after[what].size(), std::size_t(10)));
            // The ten characters cut off are "file ", four for the mode and a blank. A file that
            // was not written has an empty entry here, which the bound on the cut allows for, and
            // then fails this comparison as it lacks the expected beginning.
            EXPECT_EQ(0u, content.rfind(written.second, 0)) << what << " holds: " << content;
            // A file that was there before, such as the emptied "f", gets its old entry back. One
            // that is new, such as "r.json", is erased, as the first record does not know it.
            after[what] = before.count(what) ? before.at(what) : std::string();
            if (!before.count(what)) after.erase(what);
        }
        EXPECT_EQ(before, after) << "files were changed";
    }
}

#endif

} // namespace
