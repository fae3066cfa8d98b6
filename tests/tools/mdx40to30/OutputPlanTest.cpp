/*
 * Pins how a command line becomes a plan of what is written where. Names go straight into
 * OutputFileName and DirectoryPart, while whole command lines are built with Options and
 * WithReport and handed to PlanOutputs. An accepted plan has an empty error and its targets; a
 * refused one has the full error text and no targets. The tables use relative names and make no
 * files, whereas the link tests put real files into a temporary directory and skip where a link
 * cannot be made.
 */
#include "OutputPlan.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace NMdx40To30 {
namespace {

// The directory is dropped, split at either separator, and then one known ending is cut without
// regard to case: "FOO.MDX40.XML" leaves "FOO". The longer ending ".mdx40.xml" must win over
// ".xml", or "foo.mdx40.xml" would become "foo.mdx40.mdx30.xml". An ending in the middle stays, as
// in "archive.mdx40.xml.bak", and ".mdx30.xml" is no ending of its own, so "foo.mdx30.xml" loses
// just ".xml".
TEST(OutputFileName, ReplacesTheInputExtension)
{
    const struct {
        const char* pInput;
        const char* pExpected;
    } cases[] = {
        {"foo.mdx40.xml", "foo.mdx30.xml"},
        {"foo.xml", "foo.mdx30.xml"},
        {"dir/sub/foo.mdx40.xml", "foo.mdx30.xml"},
        {"dir\\foo.xml", "foo.mdx30.xml"},
        {"FOO.MDX40.XML", "FOO.mdx30.xml"},
        {"foo.Xml", "foo.mdx30.xml"},
        {"foo", "foo.mdx30.xml"},
        {"foo.txt", "foo.txt.mdx30.xml"},
        {"foo.mdx30.xml", "foo.mdx30.mdx30.xml"},
        {"archive.mdx40.xml.bak", "archive.mdx40.xml.bak.mdx30.xml"},
        {"dir.xml/foo", "foo.mdx30.xml"},
        {".xml", ".mdx30.xml"},
    };
    for (const auto& c : cases) EXPECT_EQ(OutputFileName(c.pInput), c.pExpected) << c.pInput;
}

// Both separators count, whichever comes last: "a/b\foo.xml" splits at the backslash and keeps the
// slash before it. A doubled separator goes as a whole. An empty result means that the path names
// no directory, so the root has to stay "/" and must not be trimmed to nothing.
TEST(DirectoryPart, SplitsAtTheLastSeparator)
{
    const struct {
        const char* pPath;
        const char* pExpected;
    } cases[] = {
        {"foo.xml", ""}, {"dir/foo.xml", "dir"}, {"a/b\\foo.xml", "a/b"}, {"/foo.xml", "/"},
        {"dir//foo.xml", "dir"}, {"C:\\foo.xml", "C:"},
    };
    for (const auto& c : cases) EXPECT_EQ(DirectoryPart(c.pPath), c.pExpected) << c.pPath;
}

// An empty output or outputDir stands for an option not given. The report and the check flag keep
// their defaults until WithReport sets them.
VOptions Options(std::vector<std::string> inputs, std::string output = "", std::string outputDir = "")
{
    VOptions options;
    options.inputs = std::move(inputs);
    options.output = std::move(output);
    options.outputDir = std::move(outputDir);
    return options;
}

// Keeps the plan's order, so one comparison of vectors checks the number of targets and their
// order as well as the names.
std::vector<std::string> Outputs(const VPlan& plan)
{
    std::vector<std::string> outputs;
    for (const VTarget& target : plan.targets) outputs.push_back(target.output);
    return outputs;
}

// The name after -o is taken as it is, "-" included, and the input's folder plays no part. With -d
// the folder and the derived name are joined by one separator, so "out" and "out/" give the same
// "out/a.mdx30.xml". With neither, the output goes to the input's own folder.
TEST(PlanOutputs, PlacesEveryOutput)
{
    const struct {
        const char* pName;
        VOptions options;
        std::vector<std::string> expected;
    } cases[] = {
        {"one input, -o", Options({"in/a.mdx40.xml"}, "x/y.xml"), {"x/y.xml"}},
        {"one input, -o -", Options({"in/a.mdx40.xml"}, "-"), {"-"}},
        {"one input, -d", Options({"in/a.mdx40.xml"}, "", "out"), {"out/a.mdx30.xml"}},
        {"-d with a trailing separator", Options({"a.xml"}, "", "out/"), {"out/a.mdx30.xml"}},
        {"several inputs, -d", Options({"in/a.mdx40.xml", "b.xml", "c"}, "", "out"),
         {"out/a.mdx30.xml", "out/b.mdx30.xml", "out/c.mdx30.xml"}},
        {"no -o, no -d: beside each input", Options({"in/a.mdx40.xml", "b.xml"}), {"in/a.mdx30.xml", "b.mdx30.xml"}},
    };
    for (const auto& c : cases) {
        const VPlan plan = PlanOutputs(c.options);
        EXPECT_EQ(plan.error, "") << c.pName;
        EXPECT_EQ(Outputs(plan), c.expected) << c.pName;
        // Target i belongs to input i and keeps the name as the user gave it.
        for (std::size_t i = 0; i < plan.targets.size(); ++i) EXPECT_EQ(plan.targets[i].input, c.options.inputs[i]);
    }
}

// Collisions are found by what the names lead to, not by their spelling: "dir/../dir/a.xml" is
// "dir/a.xml". Two outputs spelled alike are reported by that one name; two spellings of one file
// are both shown, as in "'a.mdx30.xml' is './a.mdx30.xml'". Control characters without a short
// escape appear in octal, so \x1B becomes \033.
TEST(PlanOutputs, RefusesWhatWouldLoseData)
{
    const struct {
        const char* pName;
        VOptions options;
        const char* pError;
    } cases[] = {
        {"no input", Options({}), "no input files"},
        {"-o and -d", Options({"a.xml"}, "x.xml", "out"), "-o and -d cannot be used together"},
        {"-o with several inputs", Options({"a.xml", "b.xml"}, "x.xml"),
         "-o names one output, but 2 inputs were given; use -d OUTDIR for several"},
        {"same file name in two folders", Options({"one/door.mdx40.xml", "two/door.xml"}, "", "out"),
         "'one/door.mdx40.xml' and 'two/door.xml' would both be written to 'out/door.mdx30.xml'"},
        {"one input twice", Options({"a.xml", "./a.xml"}),
         "'a.xml' and './a.xml' would both be written to one file ('a.mdx30.xml' is './a.mdx30.xml')"},
        {"-o names the input", Options({"dir/a.xml"}, "dir/../dir/a.xml"),
         "the output of 'dir/a.xml' would overwrite the input 'dir/a.xml'"},
        {"an output is another input", Options({"a.xml", "a.mdx30.xml"}),
         "the output of 'a.xml' would overwrite the input 'a.mdx30.xml'"},
        // A name that is not printable stands in its own quotes, escaped.
        {"names with a newline", Options({"one/a\nb.xml", "two/a\nb.xml"}, "", "out"),
         "\"one/a\\nb.xml\" and \"two/a\\nb.xml\" would both be written to \"out/a\\nb.mdx30.xml\""},
        {"the input of another name", Options({"e\x1B.xml", "e\x1B.mdx30.xml"}),
         "the output of \"e\\033.xml\" would overwrite the input \"e\\033.mdx30.xml\""},
    };
    for (const auto& c : cases) {
        const VPlan plan = PlanOutputs(c.options);
        EXPECT_EQ(plan.error, c.pError) << c.pName;
        // A refusal leaves no targets, so there is no half of a plan that could still be carried
        // out.
        EXPECT_TRUE(plan.targets.empty()) << c.pName;
    }
}

// Takes the options by value, so a table row can wrap a call of Options. An empty report name
// means no report.
VOptions WithReport(VOptions options, std::string report, bool check = false)
{
    options.reportFile = std::move(report);
    options.check = check;
    return options;
}

// The report is held against the inputs and against the outputs of the run. With --check the
// inputs are still compared, since they exist whether or not anything is converted.
// "out/x/../b.mdx30.xml" has to be reduced to "out/b.mdx30.xml" before it meets the second input's
// output.
TEST(PlanOutputs, TheReportOverwritesNothingOfTheRun)
{
    const struct {
        const char* pName;
        VOptions options;
        const char* pError;
    } cases[] = {
        {"the report is an input", WithReport(Options({"a.xml"}), "./a.xml"),
         "the report './a.xml' would overwrite the input 'a.xml'"},
        {"the report is an input, with --check", WithReport(Options({"a.xml", "b.xml"}), "b.xml", true),
         "the report 'b.xml' would overwrite the input 'b.xml'"},
        {"the report is the output", WithReport(Options({"a.xml"}, "o.xml"), "o.xml"),
         "the report 'o.xml' would overwrite the output of 'a.xml'"},
        {"the report's name is escaped", WithReport(Options({"a\tb.xml"}, "o\x7F.json"), "o\x7F.json"),
         "the report \"o\\177.json\" would overwrite the output of \"a\\tb.xml\""},
        {"the report is one of the outputs", WithReport(Options({"a.xml", "b.xml"}, "", "out"), "out/x/../b.mdx30.xml"),
         "the report 'out/x/../b.mdx30.xml' would overwrite the output of 'b.xml'"},
        {"both on standard output", WithReport(Options({"a.xml"}, "-"), "-"),
         "--report - and -o - cannot both write to standard output"},
        {"standard input twice", Options({"-", "-"}, "", "out"), "standard input ('-') can be read only once"},
        {"standard input without -o", Options({"a.xml", "-"}, "", "out"), "standard input ('-') needs -o OUTPUT"},
    };
    for (const auto& c : cases) {
        const VPlan plan = PlanOutputs(c.options);
        EXPECT_EQ(plan.error, c.pError) << c.pName;
        EXPECT_TRUE(plan.targets.empty()) << c.pName;
    }
    // Near misses of the refusals above. With --check no document is written, so the report may
    // take the name "out/a.mdx30.xml", and standard input needs no -o.
    const struct {
        const char* pName;
        VOptions options;
    } fine[] = {
        {"the report beside the outputs", WithReport(Options({"a.xml"}, "", "out"), "out/report.json")},
        {"the report where an output would be, with --check", WithReport(Options({"a.xml"}, "", "out"), "out/a.mdx30.xml", true)},
        {"the report on standard output, the document in a file", WithReport(Options({"a.xml"}, "o.xml"), "-")},
        {"standard input with -o", Options({"-"}, "o.xml")},
        {"standard input with --check", WithReport(Options({"-", "a.xml"}), "", true)},
    };
    for (const auto& c : fine) EXPECT_EQ(PlanOutputs(c.options).error, "") << c.pName;
}

// The two names share nothing, so the clash shows only once the link is followed. The message
// still has to give both names as they were typed, not the file behind them.
TEST(PlanOutputs, SeesTheReportThroughALinkToAnInput)
{
    NTest::VTempDir dir;
    std::ofstream(dir.File("a.xml")) << "<MDX/>";
    std::error_code error;
    std::filesystem::create_symlink(dir.File("a.xml"), dir.File("report.json"), error);
    if (error) GTEST_SKIP() << "no symbolic link here: " << error.message();
    // The folder "out" is not created here: planning has to work before the output directory
    // exists.
    VOptions options = WithReport(Options({dir.File("a.xml")}, "", dir.File("out")), dir.File("report.json"));
    EXPECT_EQ(PlanOutputs(options).error,
              "the report '" + dir.File("report.json") + "' would overwrite the input '" + dir.File("a.xml") + "'");
}

// Two output names of one existing file are one output.
TEST(PlanOutputs, SeesTwoOutputsThroughALink)
{
    NTest::VTempDir dir;
    std::filesystem::create_directory(dir.File("out"));
    // The file must be there before the link to it is of use: this is the case of two outputs that
    // both lead to an existing file.
    std::ofstream(dir.File("out/b.mdx30.xml")) << "old";
    std::error_code error;
    std::filesystem::create_symlink(dir.File("out/b.mdx30.xml"), dir.File("out/a.mdx30.xml"), error);
    if (error) GTEST_SKIP() << "no symbolic link here: " << error.message();
    const VPlan plan = PlanOutputs(Options({"a.xml", "b.xml"}, "", dir.File("out")));
    EXPECT_EQ(plan.error, "'a.xml' and 'b.xml' would both be written to one file ('" + dir.File("out") + "/a.mdx30.xml' is '" +
                              dir.File("out") + "/b.mdx30.xml')");
}

// Inputs 0 to 4999 plus one more, "in/17.mdx40.xml", whose output is "out/17.mdx30.xml" like that
// of "in/17.xml"; the earlier input is named first. That last input is then replaced by
// "out/4999.mdx30.xml". Its own output, "out/4999.mdx30.mdx30.xml", meets nothing, but the file
// itself is what "in/4999.xml" would be written to.
TEST(PlanOutputs, ManyInputsArePlannedInOrder)
{
    std::vector<std::string> inputs;
    for (int i = 0; i < 5000; ++i) inputs.push_back("in/" + std::to_string(i) + ".xml");
    inputs.push_back("in/17.mdx40.xml");
    const VPlan plan = PlanOutputs(Options(inputs, "", "out"));
    EXPECT_EQ(plan.error, "'in/17.xml' and 'in/17.mdx40.xml' would both be written to 'out/17.mdx30.xml'");
    inputs.pop_back();
    inputs.push_back("out/4999.mdx30.xml");
    EXPECT_EQ(PlanOutputs(Options(inputs, "", "out")).error,
              "the output of 'in/4999.xml' would overwrite the input 'out/4999.mdx30.xml'");
}

// Both inputs would go to "out/door.mdx30.xml", which is refused in a normal run. With check set
// the same options have to pass, because no output is opened.
TEST(PlanOutputs, CheckingWritesNothingSoNothingCollides)
{
    VOptions options = Options({"one/door.xml", "two/door.xml"}, "", "out");
    options.check = true;
    EXPECT_EQ(PlanOutputs(options).error, "");
}

// The output is a link to the input, so writing through it would destroy the source. The message
// names the input twice and leaves the link out.
TEST(PlanOutputs, SeesTheSameFileThroughALink)
{
    NTest::VTempDir dir;
    std::ofstream(dir.File("a.xml")) << "<MDX/>";
    std::error_code error;
    std::filesystem::create_symlink(dir.File("a.xml"), dir.File("link.xml"), error);
    // Windows lets only privileged users make symbolic links.
    if (error) GTEST_SKIP() << "no symbolic link here: " << error.message();
    const VPlan plan = PlanOutputs(Options({dir.File("a.xml")}, dir.File("link.xml")));
    EXPECT_EQ(plan.error, "the output of '" + dir.File("a.xml") + "' would overwrite the input '" + dir.File("a.xml") + "'");
}

} // namespace
} // namespace NMdx40To30
