#pragma once
// What a program prints when its command line is answered at once (help,
// version, a usage error) instead of run.
#include "ConsoleStyle.h"

#include <cstdio>

namespace NTools {

// Prints a program's VCommandLine answer, a usage error as `colorChoice`
// (--color's, as far as it was read) shows it; the exit code to return.
template <class VResult>
int PrintCommandLineAnswer(const VResult& commandLine, const std::string& colorChoice)
{
    std::fputs(commandLine.standardOutput.c_str(), stdout);
    std::fputs(Styled(commandLine.standardError, ConsoleStyleFor(colorChoice, stderr)).c_str(), stderr);
    return commandLine.exitCode;
}

} // namespace NTools
