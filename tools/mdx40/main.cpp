// mdx40: lists what MDX 4.0 ECU descriptions hold, compares two of them and
// shows either as a page.
// Run with --help for the usage and the exit codes.
#include "CommandLine.h"
#include "CommandLineAnswer.h"
#include "Commands.h"

#include "OsConsole.h"
#include "RoMDX40Model/MdxModel.h"
#include "ShownName.h"
#include "VModelFileSource.h"
#include "VReporter.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>

int main(int argc, char** argv)
{
    using namespace NMdx40Tool;
    const VCommandLine commandLine = ParseCommandLine(argc, argv);
    if (!commandLine.run) return NMdx40To30::PrintCommandLineAnswer(commandLine);
    try {
        // UTF-8 and LF line ends on every platform: the output is compared byte for byte.
        NMdx40To30::NOs::SetBinaryMode(stdout);
        NMdx40To30::VReporter reporter(std::cerr, false, false);
        NMdx40To30::VModelFileSource source;
        const VToolOptions& options = commandLine.options;
        VModels models;
        // -o: the file is opened before anything is read, so a path that
        // cannot be written costs no reading.
        std::ofstream file;
        if (!options.output.empty()) {
            file.open(std::filesystem::u8path(options.output), std::ios::binary | std::ios::trunc);
            if (!file) {
                std::fprintf(stderr, "mdx40: error: cannot open %s for writing\n",
                             NMdx40To30::QuotedName(options.output).c_str());
                return kExitUnreadable;
            }
        }
        std::ostream& out = options.output.empty() ? static_cast<std::ostream&>(std::cout) : file;
        int exitCode = options.command == VCommand::List      ? RunList(options, source, reporter, out)
                       : options.command == VCommand::Compare ? RunCompare(options, source, reporter, out, &models)
                                                              : RunView(options, source, reporter, out, &models);
        out.flush();
        if (file.is_open()) file.close();
        if (!out) {
            if (options.output.empty())
                std::fputs("mdx40: error: cannot write to standard output\n", stderr);
            else
                std::fprintf(stderr, "mdx40: error: cannot write %s\n", NMdx40To30::QuotedName(options.output).c_str());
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
        std::fprintf(stderr, "mdx40: error: %s\n", NMdx40To30::ShownName(error.what()).c_str());
        return kExitUnreadable;
    }
}
