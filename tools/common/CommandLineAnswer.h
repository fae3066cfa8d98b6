#pragma once
// What a program prints when its command line is answered at once (help,
// version, a usage error) instead of run.
#include <cstdio>

namespace NTools {

// Prints a program's VCommandLine answer; the exit code to return.
template <class VResult>
int PrintCommandLineAnswer(const VResult& commandLine)
{
    std::fputs(commandLine.standardOutput.c_str(), stdout);
    std::fputs(commandLine.standardError.c_str(), stderr);
    return commandLine.exitCode;
}

} // namespace NTools
