/*
 * Turns the arguments of mdx40to30 into one VCommandLine: either options ready for a run, or an
 * exit code with the text to print. CLI11 fills plain strings and the options struct first. The
 * words and numbers among them are then checked one after another against fixed lists and ranges,
 * and the first failure ends the parse. Input lists are expanded last, because that step reads
 * files, and run is set only after everything has passed.
 */
#include "CommandLine.h"

#include "CommandLineParse.h"
#include "InputList.h"
#include "OsWorkers.h"
#include "VBatch.h"

#include "RoMDX30Writer/DowngradeReport.h"
#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "RoMDX30Writer/RoMDX30WriterVersion.h"

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace NMdx40To30 {

namespace {

// The raw string keeps backslashes as typed, so the help shows "a\nb.xml" with a visible backslash
// and n. It ends at the first closing parenthesis directly followed by a double quote, so the text
// itself must not contain that pair. The exit codes are typed out here and have to stay in step
// with the kExit constants.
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
--report writes them and the errors as JSON, --werror makes them errors
(counted as such in the summary, "severity": "error" in the report).
The document's VERSION is the model's version text as read: an MDX 4.0 file
gives VERSION='4.0', which no MDX 3.0 reader expects, hence the warning
[version-mismatch]; --set-version 3.0 writes that instead (and the warning,
judged on the text written, goes).
A file name that is not printable UTF-8 (a control character, a byte outside
UTF-8) is shown in double quotes with C escapes: "a\nb.xml", "caf\351.xml".

Exit codes:
  0  every input was written (with --check: every input is valid)
  1  an input had errors; nothing was written for it, the other inputs went on
     (with --werror also: an input had findings; its output was written)
  2  usage error; nothing was read
  3  an input could not be opened or read, an output could not be written, or
     memory ran out for an input (wins over 1))";

} // namespace

// Every return hands back the same result object. On an early return its options are only partly
// filled, so callers have to look at run before using them.
VCommandLine ParseCommandLine(int argc, const char* const* argv)
{
    VCommandLine result;
    VOptions& options = result.options;
    // This default passes through the same ParseChoice as a typed word, so it must be one of
    // kLayouts.
    std::string layout = "indented";
    // The log level and the counts are taken as text and checked further down, so a bad value gets
    // this tool's own message and range check instead of CLI11's conversion error.
    std::string logLevel;
    std::string jobs;
    std::string maxErrors;
    std::string maxWarnings;

    CLI::App app("Converts MDX 4.0 ECU descriptions into MDX 3.0 documents.", "mdx40to30");
    PrepareApp(app);
    app.footer(kFooter);
    app.set_version_flag("--version", std::string("mdx40to30 (RoMDX30Writer) ") + ROMDX30WRITER_VERSION,
                         "Print the version and exit");
    app.add_option("INPUT", options.inputs, "MDX 4.0 files to convert");
    // The option pointers are kept where the code later has to ask count(), which tells whether
    // the user gave the option at all; the bound value alone cannot tell that from a default.
    CLI::Option* pOutput = app.add_option("-o", options.output, "The output file of the one INPUT (\"-\": standard output)")
                               ->type_name("OUTPUT");
    CLI::Option* pOutputDir = app.add_option("-d", options.outputDir, "The directory for the outputs (made when missing)")
                                  ->type_name("OUTDIR");
    app.add_option("--layout", layout, "Layout of the output: compact, lines or indented (default)")->type_name("LAYOUT");
    app.add_flag("--strict", options.strict, "Treat missing mandatory members as errors");
    app.add_flag("--check", options.check, "Read and report only; write nothing");
    CLI::Option* pLog =
        app.add_option("--log", logLevel,
                       "Show the library's log up to LEVEL on standard error: warning, notice, info or debug (or 0 to 3)")
            ->type_name("LEVEL");
    app.add_flag("--quiet", options.quiet, "Print errors and warnings only");
    app.add_option("--color", options.color,
                   "Show error:, warning: and note: in colour: auto (on a terminal, unless NO_COLOR is set), always "
                   "or never")
        ->type_name("WHEN");
    app.add_option("--report", options.reportFile,
                   "Write every warning and error of all inputs to FILE as JSON (\"-\": standard output)")
        ->type_name("FILE");
    app.add_flag("--werror", options.werror, "Treat warnings as errors (exit code 1; the outputs are still written)");
    CLI::Option* pJobs =
        app.add_option("-j,--jobs", jobs, "Convert N inputs at a time (default: one per processor)")->type_name("N");
    app.add_flag("--no-sync", options.noSync,
                 "Do not flush the outputs to disk (faster; after a crash an output may be empty or missing)");
    // The defaults named in this help text and the next are typed by hand; they must agree with
    // what maxErrors and maxWarnings hold before parsing, since both stay untouched when the
    // option is absent.
    CLI::Option* pMaxErrors =
        app.add_option("--max-errors", maxErrors, "Keep at most N errors per input (default: 100)")->type_name("N");
    CLI::Option* pMaxWarnings = app.add_option("--max-warnings", maxWarnings,
                                               "Keep at most N warnings per input (default: 1000); the rest are counted")
                                    ->type_name("N");
    CLI::Option* pSetVersion =
        app.add_option("--set-version", options.version,
                       "Write TEXT as each document's VERSION instead of the model's version text")
            ->type_name("TEXT");
    // A vector option in CLI11 takes all values that follow it. With allow_extra_args(false) each
    // use takes one, so in "--no-warn KIND a.xml" the file remains an INPUT; --files needs the
    // same.
    std::vector<std::string> noWarn;
    app.add_option("--no-warn", noWarn, "Leave out findings of KIND (repeatable; \"all\": every kind)")
        ->type_name("KIND")
        ->allow_extra_args(false);
    std::vector<std::string> inputLists;
    app.add_option("--files", inputLists, "Read input paths from FILE, one a line (\"-\": standard input)")
        ->type_name("FILE")
        ->allow_extra_args(false);

    // False means the result is already complete and is returned as it stands.
    if (!ParseArguments(app, argc, argv, "mdx40to30", kExitUsage, result)) return result;

    const auto usageError = [&result](const std::string& message) {
        result.exitCode = kExitUsage;
        result.standardError = UsageErrorText("mdx40to30", message);
        return result;
    };
    // Only the first argument that CLI11 could not place is reported.
    const std::vector<std::string> unknown = app.remaining();
    if (!unknown.empty()) return usageError(UnknownArgument(unknown.front(), app));
    if (pOutput->count() > 0 && pOutputDir->count() > 0) return usageError("-o and -d cannot be used together");
    std::size_t nChoice = 0;
    static const std::vector<std::string> kLayouts{"compact", "lines", "indented"};
    // Runs parallel to kLayouts, so both must keep one order: "lines" is index 1 and gives
    // LayoutLineBreaks.
    static const int kLayoutModes[] = {NRoMDX30Writer::LayoutCompact, NRoMDX30Writer::LayoutLineBreaks,
                                       NRoMDX30Writer::LayoutIndented};
    std::string error = ParseChoice("--layout", layout, kLayouts, nChoice);
    if (!error.empty()) return usageError(error);
    options.layout = kLayoutModes[nChoice];
    static const std::vector<std::string> kColorChoices{"auto", "always", "never"};
    error = ParseChoice("--color", options.color, kColorChoices, nChoice);
    if (!error.empty()) {
        // The rejected word is replaced so that whoever prints this message by options.color has a
        // valid choice to go by.
        options.color = "auto";
        return usageError(error);
    }
    options.setVersion = pSetVersion->count() > 0;
    std::vector<std::string> kinds;
    // Names are added in the order of their enum values, so the index ParseChoice finds is the
    // FindingKind itself. "all" comes last and gets index kFindingKinds, which no real kind has.
    for (std::size_t k = 0; k < kFindingKinds; ++k)
        kinds.push_back(NRoMDX30Writer::FindingKindName(static_cast<NRoMDX30Writer::FindingKind>(k)));
    kinds.push_back("all");
    for (const std::string& kind : noWarn) {
        error = ParseChoice("--no-warn", kind, kinds, nChoice);
        if (!error.empty()) return usageError(error);
        if (nChoice < kFindingKinds) {
            options.noWarn.push_back(static_cast<int>(nChoice));
        } else {
            // "all" is stored as every single kind. Repeated options can put a kind in the list
            // twice.
            for (std::size_t k = 0; k < kFindingKinds; ++k) options.noWarn.push_back(static_cast<int>(k));
        }
    }
    options.log = pLog->count() > 0;
    if (options.log) {
        static const std::vector<std::string> kLevels{"warning", "notice", "info", "debug", "0", "1", "2", "3"};
        error = ParseChoice("--log", logLevel, kLevels, nChoice);
        if (!error.empty()) return usageError(error);
        // The list holds four words and then their four digits in the same order, so the remainder
        // joins them: "info" is index 2, "2" is index 6, and both give level 2.
        options.logLevel = static_cast<int>(nChoice % 4);
    }
    // Stands unless -j is given.
    options.jobs = NOs::ProcessorCount();
    std::size_t nValue = 0;
    if (pJobs->count() > 0) {
        error = ParseCount("--jobs", jobs, 1, 4096, nValue);
        if (!error.empty()) return usageError(error);
        // The limit of 4096 checked above makes this narrowing lossless.
        options.jobs = static_cast<unsigned int>(nValue);
    }
    if (pMaxErrors->count() > 0) {
        error = ParseCount("--max-errors", maxErrors, 1, 1000000, options.maxErrors);
        if (!error.empty()) return usageError(error);
    }
    if (pMaxWarnings->count() > 0) {
        error = ParseCount("--max-warnings", maxWarnings, 1, 1000000, options.maxWarnings);
        if (!error.empty()) return usageError(error);
    }

    // Comes after all option checks, so a mistyped option is reported before any list is opened or
    // standard input is consumed for one.
    const std::string listError = ExpandInputLists(options.inputs, inputLists, &options.inputOrigins);
    if (!listError.empty()) {
        result.exitCode = kExitUsage;
        result.standardError = "mdx40to30: error: " + listError + "\n";
        return result;
    }
    // Can only be judged after the expansion, since --files may supply all the inputs without any
    // INPUT on the command line.
    if (options.inputs.empty()) return usageError("no input files");
    result.run = true;
    return result;
}

} // namespace NMdx40To30
