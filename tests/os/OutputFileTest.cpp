// The output file's own buffering: line ends expanded wherever the writes and
// the internal chunks happen to split the text.
#include "os/OsFileSystem.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using NRoMDX30Writer::NOs::VOutputFile;
using NTest::ReadFile;
using NTest::VTempDir;

namespace {

std::string WithCrLf(const std::string& text)
{
    std::string expanded;
    for (char c : text) {
        if (c == '\n') expanded += '\r';
        expanded += c;
    }
    return expanded;
}

// Line feeds on both sides of every 1 MiB boundary of the expanded output (a
// chunk boundary too),
// a run longer than a chunk with none, and writes of awkward sizes.
TEST(DriverOutputFile, LineFeedsAroundChunkBoundariesBecomeCrLf)
{
    constexpr std::size_t kMiB = 1u << 20;
    std::string text;
    std::size_t nExpanded = 0;
    for (std::size_t boundary = 1; boundary <= 3; ++boundary) {
        while (nExpanded + 3 < boundary * kMiB) {
            const bool lineFeed = text.size() % 97 == 0;
            text += lineFeed ? '\n' : 'x';
            nExpanded += lineFeed ? 2 : 1;
        }
        text += "\n\n\n\n\n\n";
        nExpanded += 12;
    }
    text += std::string(kMiB + 5, 'y');
    text += "\n";

    const std::size_t kWriteSizes[] = {1, 7, 4096, kMiB - 1, kMiB, kMiB + 1, text.size()};
    for (std::size_t nWrite : kWriteSizes) {
        VTempDir directory;
        const std::string path = directory.Path() + "/out.txt";
        VOutputFile file;
        ASSERT_TRUE(file.Open(NTest::Wide(path).c_str()));
        for (std::size_t at = 0; at < text.size(); at += nWrite)
            ASSERT_TRUE(file.Write(text.data() + at, std::min(nWrite, text.size() - at)));
        ASSERT_TRUE(file.Commit());
        EXPECT_TRUE(ReadFile(path) == WithCrLf(text)) << "writes of " << nWrite << " bytes";
    }
}

// Bytes whose line ends are already the file's go in unchanged, small ones
// after and between expanded writes, large ones straight from where they stand.
TEST(DriverOutputFile, BytesWrittenAsTheyAreKeepTheirOrderBesideExpandedOnes)
{
    constexpr std::size_t kMiB = 1u << 20;
    const std::string large = std::string(kMiB + 3, 'z') + "\n";
    VTempDir directory;
    const std::string path = directory.Path() + "/out.txt";
    VOutputFile file;
    ASSERT_TRUE(file.Open(NTest::Wide(path).c_str()));
    ASSERT_TRUE(file.Write("a\n", 2));
    ASSERT_TRUE(file.WriteAsIs("b\r\nc\n", 5));
    ASSERT_TRUE(file.WriteAsIs(large.data(), large.size()));
    ASSERT_TRUE(file.Write("d\n", 2));
    ASSERT_TRUE(file.WriteAsIs("e\n", 2));
    ASSERT_TRUE(file.Commit());
    EXPECT_TRUE(ReadFile(path) == "a\r\nb\r\nc\n" + large + "d\r\ne\n");
    EXPECT_EQ(file.BytesWritten(), 3 + 5 + large.size() + 3 + 2);
}

} // namespace
