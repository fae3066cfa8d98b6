/*
 * Formats diagnostics and writes lines, blocks and a self-overwriting progress line to one stream.
 * The functions that write finished lines first call EndProgress, so no message lands on a
 * half-drawn progress line. They share mProgressWidth, which Progress sets and EndProgress uses
 * for wiping and then zeroes, making repeated calls harmless.
 */
#include "VReporter.h"

#include "ShownName.h"

#include <ostream>

namespace NTools {

std::string FormatDiagnostic(const VDiagnostic& diagnostic, const char* pSeverity)
{
    std::string line = ShownName(diagnostic.file);
    if (diagnostic.line > 0) {
        line += ":" + std::to_string(diagnostic.line);
        // The column is tested inside the line check, so a column without a line number is left
        // out.
        if (diagnostic.column > 0) line += ":" + std::to_string(diagnostic.column);
    }
    line += ": ";
    line += pSeverity;
    line += ": " + diagnostic.message;
    return line;
}

VReporter::VReporter(std::ostream& stream, bool terminal, bool quiet)
    : mStream(stream), mTerminal(terminal), mQuiet(quiet)
{
}

VReporter::~VReporter() { EndProgress(); }

void VReporter::Info(const std::string& line)
{
    if (!mQuiet) Write(line);
}

void VReporter::Progress(std::size_t nDone, std::size_t nTotal, const std::string& current)
{
    if (!mTerminal || mQuiet || nTotal < 2) return;
    const std::string line = "[" + std::to_string(nDone) + "/" + std::to_string(nTotal) + "] " + ShownName(current);
    // Carriage return and blanks rather than terminal control sequences: every console understands them.
    mStream << '\r' << line;
    // The blanks cover what a longer predecessor left: after 20 characters, a line of 15 gets 5
    // blanks, then is drawn again so the cursor ends behind its text.
    if (line.size() < mProgressWidth) mStream << std::string(mProgressWidth - line.size(), ' ') << '\r' << line;
    mStream.flush();
    mProgressWidth = line.size();
}

void VReporter::EndProgress()
{
    if (mProgressWidth == 0) return;
    mStream << '\r' << std::string(mProgressWidth, ' ') << '\r';
    mStream.flush();
    mProgressWidth = 0;
}

void VReporter::Block(const std::string& lines)
{
    if (lines.empty()) return;
    EndProgress();
    // One write for them all: std::cerr writes each insertion at once.
    const std::string shown = Styled(lines, mStyle);
    mStream.write(shown.data(), static_cast<std::streamsize>(shown.size()));
    mStream.flush();
}

void VReporter::Write(const std::string& line)
{
    EndProgress();
    mStream << Styled(line, mStyle) << '\n';
    mStream.flush();
}

} // namespace NTools
