#pragma once
// What happens to an existing output file when the write cannot go the usual
// way: no temporary file can be made beside it, it has two names, the disk
// fills, a link in a shared directory leads elsewhere, a signal or a file
// size limit ends the write. Each scenario runs with a writer the test
// program gives: the library's Write in a child process (tests/os) or the
// converter itself (tests/tools/mdx40to30), so both meet the same cases.
// POSIX only.
#if !defined(_WIN32)
#  include "support/OutputFixtures.h"

#  include <cstddef>
#  include <functional>
#  include <memory>
#  include <string>

namespace NTest {

// Writes one document to a path, in a child process.
class IDocumentWriter {
public:
    virtual ~IDocumentWriter() = default;
    // The bytes a complete write gives (as a new plain file holds them).
    virtual const std::string& Document() const = 0;
    // A child that writes the document to `path` and ends with 0 when it is
    // written, else with NotOpened() or NotWritten(); the reason goes to the
    // child's standard error. An ending signal the writer catches removes its
    // temporary files before the child ends.
    virtual std::unique_ptr<VChild> Start(const VChildSetup& setup, const std::string& path) const = 0;
    virtual int NotOpened() const = 0;
    virtual int NotWritten() const = 0;
};

// A writer of a document of about nBytes.
using VWriterFactory = std::function<std::unique_ptr<IDocumentWriter>(std::size_t nBytes)>;

// Scenarios (gtest assertions; each skips the cases it cannot set up, with a message).
void DirectoryWithoutRoomForATemporaryGetsTheWholeDocument(const VWriterFactory& writers);
void SignalWhileTheDocumentIsMadeElsewhereKeepsTheOldOne(const VWriterFactory& writers);
void HardLinkedOutputGetsTheNewDocumentUnderEveryName(const VWriterFactory& writers);
void KilledWhileAHardLinkedOutputIsCopiedLeavesAWholeDocument(const VWriterFactory& writers);
void FullDiskKeepsBothNamesOfAHardLinkedOutput(const VWriterFactory& writers);
void LinkPlantedInASharedDirectoryIsRefused(const VWriterFactory& writers);
void FileSizeLimitFailsAndKeepsTheOldFile(const VWriterFactory& writers);

} // namespace NTest
#endif
