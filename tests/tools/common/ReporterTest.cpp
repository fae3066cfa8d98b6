/*
 * Checks the exact characters a reporter writes to its stream for diagnostics, information and
 * progress. The first flag after the stream says that it is a terminal, the second that the
 * reporter is quiet. Progress is drawn over itself with carriage returns, so the reporter has to
 * remember how wide the last line was. Destroying the reporter also writes, which is why most
 * tests close its scope before they compare.
 */
#include "VReporter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace NTools {
namespace {

TEST(Reporter, WritesDiagnosticsInTheCompilersForm)
{
    // Line and column count from 1 and 0 means unknown: without a column only the line is shown,
    // and without a line neither is.
    const struct {
        VDiagnostic diagnostic;
        const char* pSeverity;
        const char* pExpected;
    } cases[] = {
        {{"a.xml", 12, 7, "unknown element 'FOO' in 'DID'"}, "error", "a.xml:12:7: error: unknown element 'FOO' in 'DID'\n"},
        {{"a.xml", 3, 0, "no column"}, "error", "a.xml:3: error: no column\n"},
        {{"a.xml", 0, 0, "cannot open"}, "error", "a.xml: error: cannot open\n"},
        {{"dir/b.xml", 0, 0, "Invalid Enum Value : 'Month' of type 'Month'"}, "warning",
         "dir/b.xml: warning: Invalid Enum Value : 'Month' of type 'Month'\n"},
        // The file as ShownName shows it; a plain one as it is.
        {{"a\nb.xml", 4, 2, "bad"}, "error", "\"a\\nb.xml\":4:2: error: bad\n"},
        {{"l\xFF.xml", 0, 0, "bad"}, "error", "\"l\\377.xml\": error: bad\n"},
        {{"\xC3\x84 b.xml", 1, 1, "bad"}, "error", "\xC3\x84 b.xml:1:1: error: bad\n"},
    };
    for (const auto& c : cases) {
        std::ostringstream stream;
        VReporter reporter(stream, false, true);
        reporter.Diagnostic(c.diagnostic, c.pSeverity);
        EXPECT_EQ(stream.str(), c.pExpected);
    }
}

TEST(Reporter, QuietKeepsOnlyDiagnostics)
{
    std::ostringstream stream;
    {
        // Marked as a terminal with 5 files, so it is quiet alone that holds the progress back.
        VReporter reporter(stream, true, true);
        reporter.Progress(0, 5, "a.xml");
        reporter.Info("wrote a.mdx30.xml");
        reporter.Error({"b.xml", 1, 1, "bad"});
    }
    EXPECT_EQ(stream.str(), "b.xml:1:1: error: bad\n");
}

TEST(Reporter, ProgressIsDrawnInPlaceOnATerminalOnly)
{
    // The first line is 19 characters wide and the second 11, so 8 spaces cover the rest, and the
    // text is written again to leave the cursor at its end. The error then wipes just 11. After a
    // wipe nothing is showing, so the third line needs no padding.
    std::ostringstream terminal;
    {
        VReporter reporter(terminal, true, false);
        reporter.Progress(0, 3, "long-name.xml");
        reporter.Progress(1, 3, "b.xml");
        // A message wipes the progress line first, so it starts at the margin.
        reporter.Error({"b.xml", 2, 4, "bad"});
        reporter.Progress(2, 3, "c.xml");
        reporter.EndProgress();
        reporter.Info("summary");
    }
    EXPECT_EQ(terminal.str(),
              "\r[0/3] long-name.xml"
              "\r[1/3] b.xml        \r[1/3] b.xml"
              "\r           \r"
              "b.xml:2:4: error: bad\n"
              "\r[2/3] c.xml"
              "\r           \r"
              "summary\n");

    std::ostringstream pipe;
    {
        VReporter reporter(pipe, false, false);
        reporter.Progress(0, 3, "a.xml");
        reporter.Info("summary");
    }
    EXPECT_EQ(pipe.str(), "summary\n");
}

TEST(Reporter, ProgressShowsTheNameAsEveryMessageDoes)
{
    std::ostringstream terminal;
    {
        VReporter reporter(terminal, true, false);
        reporter.Progress(0, 2, "\x1B[2J.xml");
    }
    // The escape byte is shown as the four characters \033, and the wipe has to span this shown
    // form, 19 characters, not the shorter raw name.
    const std::string line = "[0/2] \"\\033[2J.xml\"";
    EXPECT_EQ(terminal.str(), "\r" + line + "\r" + std::string(line.size(), ' ') + "\r");
}

TEST(Reporter, OneFileShowsNoProgress)
{
    std::ostringstream stream;
    {
        VReporter reporter(stream, true, false);
        reporter.Progress(0, 1, "a.xml");
    }
    EXPECT_EQ(stream.str(), "");
}

TEST(Reporter, ProgressLeftShowingIsWipedAtTheEnd)
{
    std::ostringstream stream;
    {
        VReporter reporter(stream, true, false);
        reporter.Progress(0, 2, "a.xml");
    }
    EXPECT_EQ(stream.str(), "\r[0/2] a.xml\r           \r");
}

} // namespace
} // namespace NTools
