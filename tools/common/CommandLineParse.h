#pragma once
// The part of reading a command line that the converter and mdx40 share:
// CLI11 splits the arguments; what is wrong with them the tools say in their
// own words, in the compilers' form ("mdx40to30: error: unknown option
// '--bogus'"), and the help shows each option as it is typed.
#include "ShownName.h"

#include <CLI/CLI.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace NTools {

// "PROGRAM: error: MESSAGE" and where the options are explained.
std::string UsageErrorText(const char* pProgram, const std::string& message);

// An app that leaves every judgement to the tool: unknown arguments are kept
// for it (UnknownArgument), values are checked by it (ParseCount,
// ParseChoice), and the help lists options without the parser's notes
// (types, ranges, "Excludes:"). On Windows too an argument beginning with
// "/" is a path, not an option. Call before adding subcommands, which take
// these settings over.
void PrepareApp(CLI::App& app);

// The options of `app` as they are typed ("--layout", "-o"), for suggestions.
std::vector<std::string> OptionNames(const CLI::App& app);

// What to say of an argument no option or positional took: "unknown option
// '--bogus' (did you mean '--werror'?)", or of a word `pWhat` names
// ("command": "unknown command 'lst' (did you mean 'list'?)").
std::string UnknownArgument(const std::string& argument, const CLI::App& app, const char* pWhat = "argument",
                            const std::vector<std::string>& words = {});

// `text` as a whole number from nMin to nMax into `value`; otherwise the
// message: "--jobs must be at least 1", "--jobs takes a whole number, not 'x'".
std::string ParseCount(const char* pOption, const std::string& text, std::size_t nMin, std::size_t nMax,
                       std::size_t& value);

// `text` as one of `choices` (its index into `index`); otherwise the message:
// "--layout takes compact, lines or indented, not 'line' (did you mean 'lines'?)".
std::string ParseChoice(const char* pOption, const std::string& text, const std::vector<std::string>& choices,
                        std::size_t& index);

// Parses argv into the options of `app`. False when the command line is
// answered at once: --help or --version (result.standardOutput, exit code
// left as it is) or a usage error (result.standardError, usageExitCode).
// VResult is a program's VCommandLine.
template <class VResult>
bool ParseArguments(CLI::App& app, int argc, const char* const* argv, const char* pProgram, int usageExitCode,
                    VResult& result);

// The message of a parse error CLI11 raised, in the tools' words where they have them.
std::string ParseErrorMessage(const CLI::ParseError& error);

template <class VResult>
bool ParseArguments(CLI::App& app, int argc, const char* const* argv, const char* pProgram, int usageExitCode,
                    VResult& result)
{
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        result.standardOutput = app.help();
        return false;
    } catch (const CLI::CallForVersion& version) {
        result.standardOutput = std::string(version.what()) + "\n";
        return false;
    } catch (const CLI::ParseError& error) {
        result.exitCode = usageExitCode;
        result.standardError = UsageErrorText(pProgram, ParseErrorMessage(error));
        return false;
    }
    return true;
}

} // namespace NTools
