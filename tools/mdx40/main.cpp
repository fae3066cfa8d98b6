// mdx40: lists what MDX 4.0 ECU descriptions hold, compares two of them and
// shows either as a page.
// Run with --help for the usage and the exit codes.
#include "CommandLine.h"
#include "CommandLineAnswer.h"
#include "Commands.h"
#include "FileStream.h"

#include "OsConsole.h"
#include "OsSignals.h"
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
        // A page being written to -o is a temporary file until it is complete.
        NTools::NOs::RemoveTemporaryFilesOnSignals();
        NTools::VReporter reporter(std::cerr, false, false);
        const NTools::VConsoleStyle style = NTools::ConsoleStyleFor(commandLine.options.color, stderr);
        reporter.SetStyle(style);
        NTools::VModelFileSource source;
        const VToolOptions& options = commandLine.options;
        VModels models;
        // -o: opened before anything is read, so a path that cannot be
        // written costs no reading; the file takes its place only once the
        // whole output is in it, as the converter's outputs do.
        NTools::VFileStreamBuffer standardOutput(stdout);
        NTools::VOutputFileBuffer file;
        const bool toFile = !options.output.empty();
        const std::string shownOutput = toFile ? NTools::ShownName(options.output) : std::string();
        if (toFile && !file.Open(options.output)) {
            std::fputs(NTools::Styled(shownOutput + ": error: cannot open the output file for writing: " + file.Reason() + "\n", style).c_str(),
                       stderr);
            return kExitUnreadable;
        }
        std::ostream out(toFile ? static_cast<std::streambuf*>(&file) : &standardOutput);
        // Text for a locale that is not UTF-8 is made whole first, then given
        // ASCII separators (JSON and the pages stay UTF-8).
        const bool text = !options.json && !options.html && options.command != VCommand::View;
        const bool ascii = text && NTools::ConsoleStyleFor("never", stdout).ascii;
        std::ostringstream held;
        std::ostream& target = ascii ? static_cast<std::ostream&>(held) : out;
        int exitCode = options.command == VCommand::List      ? RunList(options, source, reporter, target)
                       : options.command == VCommand::Compare ? RunCompare(options, source, reporter, target, &models)
                                                              : RunView(options, source, reporter, target, &models);
        if (ascii) out << NTools::AsciiSeparators(held.str());
        out.flush();
        if (toFile && exitCode != kExitUnreadable && !file.Commit()) {
            std::fputs(NTools::Styled(shownOutput + ": error: writing the output file failed: " + file.Reason() + "\n", style).c_str(),
                       stderr);
            exitCode = kExitUnreadable;
        } else if (toFile && exitCode == kExitUnreadable) {
            file.Abandon();
        } else if (!toFile && standardOutput.Failed()) {
            const std::string reason = standardOutput.Reason().empty() ? "" : ": " + standardOutput.Reason();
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
