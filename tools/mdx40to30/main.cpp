// mdx40to30: converts MDX 4.0 ECU descriptions into MDX 3.0 documents.
// Run with --help for the usage and the exit codes.
#include "CommandLine.h"
#include "CommandLineAnswer.h"
#include "OsConsole.h"
#include "OsSignals.h"
#include "OsWorkers.h"
#include "ShownName.h"
#include "VBatch.h"
#include "VModelFileSource.h"
#include "VReporter.h"

#include "RoMDX30Writer/IRoMDX30Writer.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <new>

int main(int argc, char** argv)
{
    using namespace NMdx40To30;
    const VCommandLine commandLine = ParseCommandLine(argc, argv);
    if (!commandLine.run) return PrintCommandLineAnswer(commandLine, commandLine.options.color);
    try {
        NTools::NOs::SetBinaryMode(stdout);
        // The workers go too: they remove their own temporary files, and the
        // run ends only when they have, so whoever waits for it finds nothing left.
        NTools::NOs::RemoveTemporaryFilesOnSignals(NMdx40To30::NOs::StopWorkersNow);
        VReporter reporter(std::cerr, NTools::NOs::IsTerminal(stderr), commandLine.options.quiet);
        reporter.SetStyle(NTools::ConsoleStyleFor(commandLine.options.color, stderr));
        VModelFileSource source;
        std::unique_ptr<NRoMDX30Writer::IRoMDX30Writer, void (*)(NRoMDX30Writer::IRoMDX30Writer*)> writer(
            CreateRoMDX30Writer(), DestroyRoMDX30Writer);
        VBatch batch(source, *writer, reporter, std::cout);
        batch.LeaveLastModelToExit();
        return batch.Run(commandLine.options);
    } catch (const std::bad_alloc&) {
        std::fputs("mdx40to30: error: out of memory\n", stderr);
        return kExitOutputFailed;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "mdx40to30: error: %s\n", ShownName(error.what()).c_str());
        return kExitOutputFailed;
    }
}
