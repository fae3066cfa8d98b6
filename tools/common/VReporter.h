#pragma once
// Everything a tool tells its user, on one stream (standard error):
// diagnostics in the compilers' form, progress, the per-file and summary lines.
#include "ConsoleStyle.h"
#include "IModelSource.h"

#include <cstddef>
#include <iosfwd>
#include <string>

namespace NTools {

// "file:line:col: severity: message"; the position parts that are 0 are left
// out, the file as ShownName shows it.
std::string FormatDiagnostic(const VDiagnostic& diagnostic, const char* pSeverity);

class VReporter {
public:
    // `terminal`: the stream is shown to a person, so progress may be drawn
    // (and redrawn in place). `quiet`: only diagnostics.
    VReporter(std::ostream& stream, bool terminal, bool quiet);
    ~VReporter();
    VReporter(const VReporter&) = delete;
    VReporter& operator=(const VReporter&) = delete;

    // FormatDiagnostic's line.
    void Diagnostic(const VDiagnostic& diagnostic, const char* pSeverity) { Line(FormatDiagnostic(diagnostic, pSeverity)); }
    void Error(const VDiagnostic& diagnostic) { Diagnostic(diagnostic, "error"); }
    // A diagnostic already formatted (always shown).
    void Line(const std::string& line) { Write(line); }
    // A line of information (left out when quiet).
    void Info(const std::string& line);
    // Whole lines, each ending in a line break, written at once (the lines of
    // one input, already filtered for quiet).
    void Block(const std::string& lines);
    bool IsQuiet() const { return mQuiet; }
    // How lines are shown from now on (colour, ASCII separators).
    void SetStyle(const VConsoleStyle& style) { mStyle = style; }
    // "[done/total] name" drawn over the previous progress line (done: the
    // inputs finished; name: the first one not finished); only on a
    // terminal, when not quiet and for more than one file.
    void Progress(std::size_t nDone, std::size_t nTotal, const std::string& current);
    // Wipes the progress line, if one is shown.
    void EndProgress();

private:
    void Write(const std::string& line);

    std::ostream& mStream;
    bool mTerminal;
    bool mQuiet;
    std::size_t mProgressWidth = 0;
    VConsoleStyle mStyle;  // characters of the progress line on screen, 0 when none
};

} // namespace NTools
