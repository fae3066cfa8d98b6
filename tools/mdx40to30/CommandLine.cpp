#include "CommandLine.h"

#include "CommandLineParse.h"
#include "InputList.h"
#include "OsWorkers.h"
#include "VBatch.h"

#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "RoMDX30Writer/RoMDX30WriterVersion.h"

#include <CLI/CLI.hpp>

#include <map>

namespace NMdx40To30 {

namespace {

const char* const kFooter = R"(Inputs:
  "-" reads the document from standard input (named <stdin>; needs -o).
  @FILE and --files FILE read input paths from FILE, one a line ("-": standard
  input); @FILE stands where it is, --files lists come after the other inputs.

Outputs:
  One input and -o writes that file; "-o -" writes the document to standard output.
  Otherwise each input is written into OUTDIR (-d) or, without -d, beside the input,
  named after it: foo.mdx40.xml and foo.xml both give foo.mdx30.xml.

Messages go to standard error, each input's together and in input order
whatever -j: errors as "file:line:col: error: message", one line per written
file and a summary line (both left out with --quiet), and a progress line
while several files are converted, when standard error is a terminal.
What an MDX 3.0 document cannot carry of its model (a comment on an element
written without one, further kinds of service parameters, ...), references
that point to no ID and mandatory members that were filled in are warnings,
"file:line:col: warning: path: message [kind]", counted in the summary;
--report writes them and the errors as JSON, --werror makes them errors.
A file name that is not printable UTF-8 (a control character, a byte outside
UTF-8) is shown in double quotes with C escapes: "a\nb.xml", "caf\351.xml".

Exit codes:
  0  every input was written (with --check: every input is valid)
  1  an input had errors; nothing was written for it, the other inputs went on
     (with --werror also: an input had findings; its output was written)
  2  usage error; nothing was read
  3  an output could not be written, or memory ran out for an input (wins over 1))";

const std::map<std::string, int>& LayoutNames()
{
    static const std::map<std::string, int> names{
        {"compact", NRoMDX30Writer::LayoutCompact},
        {"lines", NRoMDX30Writer::LayoutLineBreaks},
        {"indented", NRoMDX30Writer::LayoutIndented},
    };
    return names;
}

const std::map<std::string, int>& LogLevelNames()
{
    static const std::map<std::string, int> names{
        {"warning", 0}, {"notice", 1}, {"info", 2}, {"debug", 3}, {"0", 0}, {"1", 1}, {"2", 2}, {"3", 3},
    };
    return names;
}

} // namespace

VCommandLine ParseCommandLine(int argc, const char* const* argv)
{
    VCommandLine result;
    VOptions& options = result.options;
    std::string layout = "indented";
    std::string logLevel;

    CLI::App app("Converts MDX 4.0 ECU descriptions into MDX 3.0 documents.", "mdx40to30");
    app.footer(kFooter);
    app.set_version_flag("--version", std::string("mdx40to30 (RoMDX30Writer) ") + ROMDX30WRITER_VERSION,
                         "Print the version and exit");
    app.add_option("INPUT", options.inputs, "MDX 4.0 files to convert")->type_name("INPUT...");
    CLI::Option* pOutput = app.add_option("-o", options.output, "The output file of the one INPUT (\"-\": standard output)")
                               ->type_name("OUTPUT");
    CLI::Option* pOutputDir = app.add_option("-d", options.outputDir, "The directory for the outputs (made when missing)")
                                  ->type_name("OUTDIR");
    pOutput->excludes(pOutputDir);
    pOutputDir->excludes(pOutput);
    app.add_option("--layout", layout, "Layout of the output (default: indented)")
        ->check(CLI::IsMember({"compact", "lines", "indented"}))
        ->type_name("LAYOUT");
    app.add_flag("--strict", options.strict, "Treat missing mandatory members as errors");
    app.add_flag("--check", options.check, "Read and report only; write nothing");
    CLI::Option* pLog = app.add_option("--log", logLevel, "Show the library's log up to LEVEL on standard error")
                            ->check(CLI::IsMember({"warning", "notice", "info", "debug", "0", "1", "2", "3"}))
                            ->type_name("LEVEL");
    app.add_flag("--quiet", options.quiet, "Print errors and warnings only");
    app.add_option("--report", options.reportFile,
                   "Write every warning and error of all inputs to FILE as JSON (\"-\": standard output)")
        ->type_name("FILE");
    app.add_flag("--werror", options.werror, "Treat warnings as errors (exit code 1; the outputs are still written)");
    options.jobs = NOs::ProcessorCount();
    app.add_option("-j,--jobs", options.jobs, "Convert N inputs at a time (default: one per processor)")
        ->check(CLI::Range(1u, 4096u))
        ->type_name("N");
    app.add_flag("--no-sync", options.noSync,
                 "Do not flush the outputs to disk (faster; after a crash an output may be empty or missing)");
    app.add_option("--max-errors", options.maxErrors, "Keep at most N errors per input (default: 100)")
        ->check(CLI::Range(static_cast<std::size_t>(1), static_cast<std::size_t>(1000000)))
        ->type_name("N");
    app.add_option("--max-warnings", options.maxWarnings,
                   "Keep at most N warnings per input (default: 1000); the rest are counted")
        ->check(CLI::Range(static_cast<std::size_t>(1), static_cast<std::size_t>(1000000)))
        ->type_name("N");
    std::vector<std::string> inputLists;
    app.add_option("--files", inputLists, "Read input paths from FILE, one a line (\"-\": standard input)")
        ->type_name("FILE")
        ->allow_extra_args(false);

    if (!ParseArguments(app, argc, argv, "mdx40to30", kExitUsage, result)) return result;

    std::string listError = ExpandInputLists(options.inputs, inputLists);
    if (!listError.empty()) {
        result.exitCode = kExitUsage;
        result.standardError = "mdx40to30: error: " + listError + "\n";
        return result;
    }
    if (options.inputs.empty()) {
        result.exitCode = kExitUsage;
        result.standardError = UsageErrorText("mdx40to30", "no input files");
        return result;
    }
    options.layout = LayoutNames().at(layout);
    options.log = pLog->count() > 0;
    if (options.log) options.logLevel = LogLevelNames().at(logLevel);
    result.run = true;
    return result;
}

} // namespace NMdx40To30
