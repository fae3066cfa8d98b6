// mdx40: lists what MDX 4.0 ECU descriptions hold and compares two of them.
// Run with --help for the usage and the exit codes.
#include "CommandLine.h"
#include "CommandLineAnswer.h"
#include "Commands.h"
#include "FileStream.h"

#include "OsConsole.h"
#include "RoMDX40Model/MdxModel.h"
#include "ShownName.h"
#include "VModelFileSource.h"
#include "VReporter.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <ostream>
#include <sstream>
#include <string>
#include <new>

int main(int argc, char** argv)
{
    using namespace NMdx40Tool;
    const VCommandLine commandLine = ParseCommandLine(argc, argv);
    if (!commandLine.run) return NTools::PrintCommandLineAnswer(commandLine, commandLine.options.color);
    try {
        // UTF-8 and LF line ends on every platform: the output is compared byte for byte.
        NTools::NOs::SetBinaryMode(stdout);
        NTools::VReporter reporter(std::cerr, false, false);
        const NTools::VConsoleStyle style = NTools::ConsoleStyleFor(commandLine.options.color, stderr);
        reporter.SetStyle(style);
        NTools::VModelFileSource source;
        const VToolOptions& options = commandLine.options;
        VModels models;
        NTools::VFileStreamBuffer outBuffer(stdout);
        std::ostream out(&outBuffer);
        // Text for a locale that is not UTF-8 is made whole first, then given
        // ASCII separators (JSON stays UTF-8).
        const bool ascii = NTools::ConsoleStyleFor("never", stdout).ascii && !options.json;
        std::ostringstream held;
        std::ostream& target = ascii ? static_cast<std::ostream&>(held) : out;
        int exitCode = options.command == VCommand::List ? RunList(options, source, reporter, target)
                                                         : RunCompare(options, source, reporter, target, &models);
        if (ascii) out << NTools::AsciiSeparators(held.str());
        out.flush();
        if (outBuffer.Failed()) {
            const std::string reason = outBuffer.Reason().empty() ? "" : ": " + outBuffer.Reason();
            std::fputs(NTools::Styled("mdx40: error: cannot write to standard output" + reason + "\n", style).c_str(), stderr);
            exitCode = kExitUnreadable;
        }
        // The models are not freed object by object: the system takes the
        // whole heap back at once when the process ends.
        std::cerr.flush();
        std::fflush(nullptr);
        std::_Exit(exitCode);
    } catch (const std::bad_alloc&) {
        std::fputs("mdx40: error: out of memory\n", stderr);
        return kExitUnreadable;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "mdx40: error: %s\n", NTools::ShownName(error.what()).c_str());
        return kExitUnreadable;
    }
}
