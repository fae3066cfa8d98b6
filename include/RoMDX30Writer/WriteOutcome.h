#pragma once
// What the calling thread's last Write did, beyond its result code: for
// programs that tell their user how much was written, or why nothing was.
#include "RoMDX30Writer/RoMDX30WriterExport.h"

#include <cstdint>
#include <string>
#include <vector>

namespace NRoMDX30Writer {

struct VWriteOutcome {
    std::uint64_t nElements = 0; // elements of the document (start and empty-element tags)
    std::uint64_t nBytes = 0;    // bytes that reached the file, declaration and file comment included
    // After FileNotOpened or FileNotWritten: the system's reason, UTF-8
    // ("Permission denied", "No space left on device"); empty after DocumentWritten.
    std::string reason;
    // After DocumentWritten: what the new file could not keep of the one it
    // replaced, one UTF-8 message each ("the extended attribute 'user.origin'
    // could not be kept: Operation not permitted"), for a warning naming the
    // file. The document is written all the same.
    std::vector<std::string> warnings;
};

// The outcome of the last Write made on this thread; zero before the first.
ROMDX30WRITER_API VWriteOutcome LastWriteOutcome();

} // namespace NRoMDX30Writer
