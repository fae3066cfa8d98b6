#pragma once
// The part of reading a command line that the converter and mdx40 share:
// CLI11's parse, with help, version and usage errors turned into what the
// program prints before it exits.
#include "ShownName.h"

#include <CLI/CLI.hpp>

#include <string>

namespace NTools {

// "PROGRAM: error: MESSAGE" and where the options are explained.
inline std::string UsageErrorText(const char* pProgram, const std::string& message)
{
    return std::string(pProgram) + ": error: " + message + "\nRun '" + pProgram + " --help' for the options.\n";
}

// Parses argv into the options of `app`. False when the command line is
// answered at once: --help or --version (result.standardOutput, exit code
// left as it is) or a usage error (result.standardError, usageExitCode).
// VResult is a program's VCommandLine.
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
        // CLI11's text quotes the arguments: shown as a name, whatever they hold.
        result.standardError = UsageErrorText(pProgram, ShownName(error.what()));
        return false;
    }
    return true;
}

} // namespace NTools
