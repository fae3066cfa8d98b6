/*
 * Turns the arguments of mdx40 into a VCommandLine: either options to run with, or an exit code
 * and the text to print. CLI11 does the parsing and writes straight into the options.
 * ParseCommandLine then looks at what the parser left over, checks the rules of the chosen
 * command, and last those common to the commands, such as the colour word. The first failed check
 * returns with its message, so later checks may rely on earlier ones.
 */
#include "CommandLine.h"

#include "RoMDX30Writer/RoMDX30WriterVersion.h"

#include "CommandLineParse.h"
#include "Suggest.h"
#include "IModelSource.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace NMdx40Tool {

namespace {

const char* const kFooter = R"(Details:
compare matches objects by their ID, objects without one by their owner and their
place (docs/mdx40.md), and reports what was added, removed, changed (member by
member, old -> new) or moved. view and compare --html write one self-contained
HTML page (no request leaves it; its script only searches, filters and folds).
Run 'mdx40 COMMAND --help' for the options of a command. Errors go to standard
error as "file:line:col: error: message".

Exit codes:
  0  list, view: every file was read; compare: OLD and NEW are equal
  1  compare: OLD and NEW differ
  2  usage error; nothing was read
  3  an input could not be read, or the output not written)";

// The options of a command, as CLI11 lists an app's own, for the program's
// help (and so its manual page) to hold every option of every command.
std::string OptionsOf(const CLI::App& command)
{
    std::string text = "Options of " + command.get_name() + ":\n";
    for (const CLI::Option* pOption : command.get_options()) {
        // Positional arguments and the help option are skipped, which leaves the options that set
        // a command's behaviour.
        if (pOption->get_positional() || pOption == command.get_help_ptr()) continue;
        std::string line = "  " + pOption->get_name();
        // Resizing pads the name so that descriptions start in column 30; it would also cut a name
        // longer than 28 characters, counting the two leading blanks.
        line.resize(30, ' ');
        text += line + pOption->get_description() + "\n";
    }
    return text + "\n";
}

std::string UsageError(const std::string& message)
{
    return NTools::UsageErrorText("mdx40", message);
}

} // namespace

VCommandLine ParseCommandLine(int argc, const char* const* argv)
{
    VCommandLine result;
    // A reference into result: the options bound below land in the value that is returned, with no
    // copying afterwards.
    VToolOptions& options = result.options;

    CLI::App app("Lists what MDX 4.0 ECU descriptions hold, compares two of them and shows either as a page.", "mdx40");
    NTools::PrepareApp(app);
    app.set_version_flag("--version", std::string("mdx40 (RoMDX30Writer) ") + ROMDX30WRITER_VERSION,
                         "Print the version and exit");
    // Zero commands are let through here so that the missing command gets this function's own
    // message at the end of the branches below; two commands are not accepted.
    app.require_subcommand(0, 1);
    // --color may stand after the command too.
    app.fallthrough();
    app.add_option("--color", options.color,
                   "Show error: and note: in colour: auto (on a terminal, unless NO_COLOR is set), always or never")
        ->type_name("WHEN");

    CLI::App* pList = app.add_subcommand("list", "What each FILE holds: the ECU, how many objects of each kind, with --ids every ID");
    pList->add_option("FILE", options.files, "MDX 4.0 files (\"-\": standard input)");
    pList->add_flag("--ids", options.ids, "Also list every ID with its kind and path");
    pList->add_flag("--json", options.json, "Write JSON instead of text");
    pList->add_flag("--strict", options.strict, "Treat missing mandatory members as errors");
    pList->footer("Exit codes: 0 every file was read, 2 usage error, 3 a file could not be read or the output not written.");

    // CLI11 keeps references to these strings, so they must live until parsing is done. They are
    // separate from options.files because that list is bound to the FILE argument of list; the
    // compare branch fills it from them later.
    std::string oldFile, newFile;
    CLI::App* pCompare = app.add_subcommand("compare", "What changed from OLD to NEW: objects added, removed, changed and moved");
    CLI::Option* pOld = pCompare->add_option("OLD", oldFile, "The MDX 4.0 file of the earlier release (\"-\": standard input)");
    CLI::Option* pNew = pCompare->add_option("NEW", newFile, "The MDX 4.0 file of the later release");
    pCompare->add_flag("--comments", options.comments, "Also compare comments and processing instructions");
    pCompare->add_flag("-q,--quiet", options.quiet, "Print nothing: the exit code says whether OLD and NEW differ");
    pCompare->add_flag("--json", options.json, "Write JSON instead of text");
    pCompare->add_flag("--html", options.html, "Write an HTML page of the differences instead of text");
    // The view command binds its -o to the same options.output. As at most one command is taken,
    // the two cannot both write it.
    pCompare->add_option("-o", options.output, "Write to this file instead of standard output")->type_name("FILE");
    pCompare->add_flag("--strict", options.strict, "Treat missing mandatory members as errors");
    pCompare->footer("Exit codes: 0 equal, 1 different, 2 usage error, 3 a file could not be read or the output not written.");

    std::string viewFile;
    CLI::App* pView = app.add_subcommand(
        "view", "FILE as one HTML page: its objects by section, their references and what MDX 3.0 will not carry");
    pView->add_option("FILE", viewFile, "The MDX 4.0 file")->type_name("");
    pView->add_option("-o", options.output, "Write the page to this file instead of standard output")
        ->type_name("PAGE");
    pView->add_flag("--strict", options.strict, "Treat missing mandatory members as errors");
    pView->footer(
        "Exit codes: 0 the page was written, 2 usage error, 3 the file could not be read or the page not written.");

    // Must come after the last option is added to a command: OptionsOf reads the options
    // registered at the time of the call, and one added later would be absent from the program's
    // help.
    app.footer(OptionsOf(*pList) + OptionsOf(*pCompare) + OptionsOf(*pView) + kFooter);

    // On false nothing below runs, and result goes back as ParseArguments left it.
    if (!NTools::ParseArguments(app, argc, argv, "mdx40", kExitUsage, result)) return result;

    // Failure is the starting assumption: the error returns below only set a message and carry
    // this exit code, which is replaced once the last check has passed.
    result.exitCode = kExitUsage;
    const std::vector<std::string> commands{"list", "compare", "view"};
    // What no option took, wherever it stood (the commands pass it up to the
    // program, for --color): files past NEW (past FILE of view) are counted, an option is
    // unknown to the command given, a word without a command is no command.
    const CLI::App* pCommand = pList->parsed()      ? pList
                               : pCompare->parsed() ? pCompare
                               : pView->parsed()    ? pView
                                                    : nullptr;
    // Counts the files the parser placed; the loop below adds the surplus. For "compare a b c"
    // this gives 2, c is left over, and the total of 3 shows up in the message.
    std::size_t nCompared = pOld->count() + pNew->count();
    std::size_t nViewed = viewFile.empty() ? 0 : 1;
    std::vector<std::string> unknown;
    for (const CLI::App* pFrom : {static_cast<const CLI::App*>(pList), static_cast<const CLI::App*>(pCompare),
                                  static_cast<const CLI::App*>(pView), static_cast<const CLI::App*>(&app)}) {
        for (const std::string& argument : pFrom->remaining()) {
            // A lone "-" is one character long and so counts as a file, since it names standard
            // input; "-x" counts as an option.
            const bool isOption = argument.size() > 1 && argument[0] == '-';
            if (pCommand == pCompare && !isOption)
                ++nCompared;
            else if (pCommand == pView && !isOption)
                ++nViewed;
            else
                unknown.push_back(argument);
        }
    }
    // Checked before the file counts, so a mistyped option is reported rather than a wrong number
    // of files. Only the first unknown argument is named.
    if (!unknown.empty()) {
        const std::string& argument = unknown.front();
        if (pCommand && argument.size() > 1 && argument[0] == '-') {
            // Suggestions are drawn from the command's own options and the program's, because
            // --color is accepted after a command too.
            std::vector<std::string> known = NTools::OptionNames(*pCommand);
            for (const std::string& name : NTools::OptionNames(app)) known.push_back(name);
            // The name ends at the first '=': "--jsn=1" is reported and matched as "--jsn".
            // Without a '=' find returns npos and substr keeps the whole argument.
            result.standardError = UsageError("unknown option " + NTools::QuotedName(argument.substr(0, argument.find('='))) +
                                              NTools::DidYouMean(argument.substr(0, argument.find('=')), known));
        } else {
            result.standardError = UsageError(NTools::UnknownArgument(argument, app, "command", commands));
        }
        return result;
    }
    if (pList->parsed()) {
        options.command = VCommand::List;
        if (options.files.empty()) {
            result.standardError = UsageError("list: no input files");
            return result;
        }
    } else if (pCompare->parsed()) {
        options.command = VCommand::Compare;
        // From here on both oldFile and newFile are known to have been given.
        if (nCompared != 2) {
            const char* const pGiven[] = {"none was", "one was"};
            result.standardError = UsageError("compare takes two files, OLD and NEW; " +
                                              (nCompared < 2 ? std::string(pGiven[nCompared])
                                                             : std::to_string(nCompared) + " were") +
                                              " given");
            return result;
        }
        if (options.html && options.json) {
            result.standardError = UsageError("compare: --html and --json exclude each other");
            return result;
        }
        // The order matters: OLD is the first entry and NEW the second.
        options.files = {oldFile, newFile};
    } else if (pView->parsed()) {
        options.command = VCommand::View;
        if (nViewed != 1) {
            result.standardError = UsageError(nViewed == 0 ? std::string("view: no input file")
                                                           : "view takes one file; " + std::to_string(nViewed) + " were given");
            return result;
        }
        options.files = {viewFile};
    } else {
        result.standardError =
            UsageError("no command: use 'mdx40 list FILE...', 'mdx40 compare OLD NEW' or 'mdx40 view FILE'");
        return result;
    }
    std::size_t nChoice = 0;
    // Only the validity of the word matters here: nChoice is required by the call but not read
    // afterwards, and the choice stays as text in options.color.
    const std::string colorError = NTools::ParseChoice("--color", options.color, {"auto", "always", "never"}, nChoice);
    if (!colorError.empty()) {
        // The rejected word is replaced, so the options returned with this error hold a valid
        // colour choice.
        options.color = "auto";
        result.standardError = UsageError(colorError);
        return result;
    }
    // Runs after the branches have filled options.files, so one test covers "list - a -" as well
    // as "compare - -". The first reading would use up the stream and leave nothing for the
    // second.
    if (std::count(options.files.begin(), options.files.end(), std::string(NTools::kStandardInput)) > 1) {
        result.standardError = UsageError("standard input ('-') can be read only once");
        return result;
    }
    // Reached only when the checks above have passed; the caller can then carry out
    // options.command.
    result.exitCode = kExitSuccess;
    result.run = true;
    return result;
}

} // namespace NMdx40Tool
