/*
 * Feeds argument lists to ParseCommandLine and checks the VCommandLine that comes back, without
 * starting a conversion. The tests go through Parse, which puts the program name in front, so a
 * case lists just what a user would type. A result with `run` set is judged by its `options`; one
 * without it by `exitCode` and the texts for standard output and standard error. Exit code 0 then
 * means help or version was asked for, and 2 a usage error or an unreadable input list. The
 * messages are compared as text, so rewording one in the parser means changing it here too.
 */
#include "CommandLine.h"

#include "RoMDX30Writer/RoMDX30WriterVersion.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace NMdx40To30 {
namespace {

// Takes the vector by value because it inserts argv[0] into it. The vector holds bare pointers, so
// a caller that passes c_str() must keep the string alive until the call returns. No null pointer
// follows the last argument: the count alone marks the end.
VCommandLine Parse(std::vector<const char*> arguments)
{
    arguments.insert(arguments.begin(), "mdx40to30");
    return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(CommandLine, ReadsEveryOption)
{
    // Two inputs come first and the options follow, with `-d` in place of `-o`, since the two
    // exclude each other; `output` therefore stays empty.
    const VCommandLine parsed = Parse({"a.xml", "b.mdx40.xml", "-d", "out", "--layout", "compact", "--strict",
                                       "--check", "--log", "debug", "--quiet"});
    ASSERT_TRUE(parsed.run) << parsed.standardError;
    const VOptions& o = parsed.options;
    EXPECT_EQ(o.inputs, (std::vector<std::string>{"a.xml", "b.mdx40.xml"}));
    EXPECT_EQ(o.output, "");
    EXPECT_EQ(o.outputDir, "out");
    EXPECT_EQ(o.layout, 0);
    EXPECT_TRUE(o.strict);
    EXPECT_TRUE(o.check);
    EXPECT_TRUE(o.quiet);
    EXPECT_TRUE(o.log);
    EXPECT_EQ(o.logLevel, 3);
}

TEST(CommandLine, DefaultsAreIndentedQuietlessAndLogOff)
{
    const VCommandLine parsed = Parse({"a.xml"});
    ASSERT_TRUE(parsed.run);
    EXPECT_EQ(parsed.options.layout, 2);
    EXPECT_FALSE(parsed.options.strict || parsed.options.check || parsed.options.quiet || parsed.options.log);
    EXPECT_EQ(parsed.options.output, "");
}

TEST(CommandLine, NamesLayoutsAndLogLevels)
{
    // Names and digits lead to the same numbers: compact, lines, indented are 0, 1, 2, and
    // warning, notice, info, debug are 0 to 3. The third row uses the `--name=value` form, and the
    // last two leave the layout at its default, 2.
    const struct {
        std::vector<const char*> arguments;
        int layout;
        int logLevel;
    } cases[] = {
        {{"a", "--layout", "compact", "--log", "warning"}, 0, 0},
        {{"a", "--layout", "lines", "--log", "notice"}, 1, 1},
        {{"a", "--layout=indented", "--log=info"}, 2, 2},
        {{"a", "--log", "0"}, 2, 0},
        {{"a", "--log", "3"}, 2, 3},
    };
    for (const auto& c : cases) {
        const VCommandLine parsed = Parse(c.arguments);
        ASSERT_TRUE(parsed.run) << parsed.standardError;
        EXPECT_EQ(parsed.options.layout, c.layout);
        // Level 0 is a real level (warning), so `logLevel` alone cannot tell whether logging was
        // asked for; `log` does.
        EXPECT_TRUE(parsed.options.log);
        EXPECT_EQ(parsed.options.logLevel, c.logLevel);
    }
}

TEST(CommandLine, JobsAndLimits)
{
    const VCommandLine defaults = Parse({"a.xml"});
    ASSERT_TRUE(defaults.run);
    // The default number of jobs is held only to its lower bound, while the two limits have exact
    // defaults.
    EXPECT_GE(defaults.options.jobs, 1u);
    EXPECT_EQ(defaults.options.maxErrors, 100u);
    EXPECT_EQ(defaults.options.maxWarnings, 1000u);
    const VCommandLine given = Parse({"a.xml", "-j", "3", "--max-errors", "7", "--max-warnings", "1"});
    ASSERT_TRUE(given.run) << given.standardError;
    EXPECT_EQ(given.options.jobs, 3u);
    EXPECT_EQ(given.options.maxErrors, 7u);
    EXPECT_EQ(given.options.maxWarnings, 1u);
    EXPECT_EQ(Parse({"a.xml", "--jobs=1"}).options.jobs, 1u);
}

TEST(CommandLine, InputListsJoinTheInputs)
{
    NTest::VTempDir dir;
    // Binary mode keeps the line ends as written; in text mode Windows would turn each "\r\n" into
    // "\r\r\n". The names must come out without the '\r', and the final line end must not add an
    // empty input.
    std::ofstream(dir.File("list.txt"), std::ios::binary) << "x.xml\r\ny.xml\r\n";
    const std::string at = "@" + dir.File("list.txt");
    const std::string list = dir.File("list.txt");
    const VCommandLine parsed = Parse({"a.xml", at.c_str(), "--files", list.c_str(), "b.xml"});
    ASSERT_TRUE(parsed.run) << parsed.standardError;
    // The names from `@list` stand where the argument stood, between a.xml and b.xml. Those from
    // `--files` come after the plain inputs, even though the option precedes b.xml. Names listed
    // twice stay twice.
    EXPECT_EQ(parsed.options.inputs, (std::vector<std::string>{"a.xml", "x.xml", "y.xml", "b.xml", "x.xml", "y.xml"}));

    const std::string missing = dir.File("none.txt");
    const VCommandLine failed = Parse({"a.xml", "--files", missing.c_str()});
    // One unreadable list stops the run although a.xml was given. Its message ends with the
    // system's reason and has no pointer to `--help`, unlike the usage errors below.
    EXPECT_FALSE(failed.run);
    EXPECT_EQ(failed.exitCode, 2);
    EXPECT_EQ(failed.standardError,
              "mdx40to30: error: cannot read the list of inputs '" + missing + "': No such file or directory\n");
}

TEST(CommandLine, SetVersionIsKeptOnlyWhenGiven)
{
    EXPECT_FALSE(Parse({"a.xml"}).options.setVersion);
    const VCommandLine parsed = Parse({"a.xml", "--set-version", "3.0"});
    ASSERT_TRUE(parsed.run) << parsed.standardError;
    EXPECT_TRUE(parsed.options.setVersion);
    EXPECT_EQ(parsed.options.version, "3.0");
    // An empty text is a text too: the document gets VERSION=''.
    EXPECT_TRUE(Parse({"a.xml", "--set-version", ""}).options.setVersion);
}

TEST(CommandLine, NoWarnTakesKindsAndAll)
{
    EXPECT_TRUE(Parse({"a.xml"}).options.noWarn.empty());
    const VCommandLine two = Parse({"a.xml", "--no-warn", "comment-dropped", "--no-warn", "version-mismatch"});
    ASSERT_TRUE(two.run) << two.standardError;
    // The kinds are kept as numbers in the order given: comment-dropped is 0 and version-mismatch
    // 12. `all` is expanded to 13 entries.
    EXPECT_EQ(two.options.noWarn, (std::vector<int>{0, 12}));
    EXPECT_EQ(Parse({"a.xml", "--no-warn", "all"}).options.noWarn.size(), 13u);
    const VCommandLine slip = Parse({"a.xml", "--no-warn", "coment-dropped"});
    EXPECT_EQ(slip.exitCode, 2);
    // rfind with position 0 can match only at the start, so this is a prefix test; the middle of
    // the list of kinds goes unchecked.
    EXPECT_EQ(slip.standardError.rfind("mdx40to30: error: --no-warn takes comment-dropped, processing-instructions-dropped, ", 0), 0u);
    EXPECT_NE(slip.standardError.find(" or all, not 'coment-dropped' (did you mean 'comment-dropped'?)\n"), std::string::npos);
}

TEST(CommandLine, DashIsStandardOutputForO)
{
    const VCommandLine parsed = Parse({"a.xml", "-o", "-"});
    ASSERT_TRUE(parsed.run) << parsed.standardError;
    // "-" is kept as it stands, which sets it apart from the empty `output` of a run without `-o`.
    EXPECT_EQ(parsed.options.output, "-");
    EXPECT_EQ(parsed.options.inputs, std::vector<std::string>{"a.xml"});
}

// The parser takes "/x" for an option on Windows unless told otherwise;
// under Wine this case is the Windows program's.
TEST(CommandLine, APathBeginningWithASlashIsAnInputEverywhere)
{
    // "/o" would be read as `-o` in the Windows style and swallow the next argument.
    const VCommandLine parsed = Parse({"/data/a.xml", "/o", "-o", "/out/a.xml"});
    ASSERT_TRUE(parsed.run) << parsed.standardError;
    EXPECT_EQ(parsed.options.inputs, (std::vector<std::string>{"/data/a.xml", "/o"}));
    EXPECT_EQ(parsed.options.output, "/out/a.xml");
}

TEST(CommandLine, UsageErrorsExitWithTwo)
{
    const char* const kHint = "\nRun 'mdx40to30 --help' for the options.\n";
    // Each row gives the message between the program's prefix and the hint. A short `-j` is
    // reported as `--jobs`, and "-1" is taken as its value, not as an option. The 23-digit number
    // fits no 64-bit integer, yet must be reported as above the limit. A suggestion appears only
    // for a near miss: "line" gets one, "pretty" does not.
    const struct {
        std::vector<const char*> arguments;
        std::string error;
    } cases[] = {
        {{}, "no input files"},
        {{"--strict"}, "no input files"},
        {{"a.xml", "--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--bogus", "a.xml"}, "unknown option '--bogus'"},
        {{"a.xml", "--werrror"}, "unknown option '--werrror' (did you mean '--werror'?)"},
        {{"a.xml", "--layot=lines"}, "unknown option '--layot' (did you mean '--layout'?)"},
        {{"a.xml", "-x"}, "unknown option '-x'"},
        {{"a.xml", "--layout", "pretty"}, "--layout takes compact, lines or indented, not 'pretty'"},
        {{"a.xml", "--layout", "line"}, "--layout takes compact, lines or indented, not 'line' (did you mean 'lines'?)"},
        {{"a.xml", "--log", "loud"}, "--log takes warning, notice, info, debug, 0, 1, 2 or 3, not 'loud'"},
        {{"a.xml", "--log", "4"}, "--log takes warning, notice, info, debug, 0, 1, 2 or 3, not '4'"},
        {{"a.xml", "-o"}, "-o needs a value"},
        {{"a.xml", "-o", "x", "-d", "y"}, "-o and -d cannot be used together"},
        {{"a.xml", "-j", "0"}, "--jobs must be at least 1"},
        {{"a.xml", "--jobs", "4097"}, "--jobs must be at most 4096"},
        {{"a.xml", "-j", "-1"}, "--jobs takes a whole number, not '-1'"},
        {{"a.xml", "--max-errors", "none"}, "--max-errors takes a whole number, not 'none'"},
        {{"a.xml", "--max-warnings", "0"}, "--max-warnings must be at least 1"},
        {{"a.xml", "--max-warnings", "1000001"}, "--max-warnings must be at most 1000000"},
        {{"a.xml", "--max-warnings", "99999999999999999999999"}, "--max-warnings must be at most 1000000"},
    };
    for (const auto& c : cases) {
        const VCommandLine parsed = Parse(c.arguments);
        EXPECT_FALSE(parsed.run) << c.error;
        EXPECT_EQ(parsed.exitCode, 2) << c.error;
        EXPECT_EQ(parsed.standardOutput, "") << c.error;
        EXPECT_EQ(parsed.standardError, "mdx40to30: error: " + c.error + kHint);
    }
}

TEST(CommandLine, HelpAndVersionGoToStandardOutputAndSucceed)
{
    for (const char* pHelp : {"--help", "-h"}) {
        const VCommandLine help = Parse({pHelp});
        EXPECT_FALSE(help.run);
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_EQ(help.standardError, "");
        for (const char* pPart : {"Usage: mdx40to30 [OPTIONS] [INPUT...]", "-o OUTPUT", "-d OUTDIR", "--layout",
                                  "--strict", "--check", "--log LEVEL", "--quiet", "--version", "-j,--jobs N", "--max-errors N",
                                  "--max-warnings N",
                                  "--files FILE", "Print errors and warnings only",
                                  "  1  an input had errors", "  2  usage error", "  3  an input could not be opened or read, an output could not be written"})
            EXPECT_NE(help.standardOutput.find(pPart), std::string::npos) << pPart;
    }
    // `--version` wins over the input beside it: nothing is run.
    const VCommandLine version = Parse({"a.xml", "--version"});
    EXPECT_FALSE(version.run);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.standardOutput, std::string("mdx40to30 (RoMDX30Writer) ") + ROMDX30WRITER_VERSION + "\n");
}

} // namespace
} // namespace NMdx40To30
