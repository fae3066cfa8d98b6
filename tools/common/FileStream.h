#pragma once
// A stream onto a C file (standard output) that keeps the system's reason of
// its first failed write, so that a tool can say why its output was lost:
// "cannot write to standard output: No space left on device".
#include "os/OsFileSystem.h"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <streambuf>
#include <string>

namespace NTools {

// A stream buffer that hands its bytes on in pieces of 64 KiB, at a flush
// and when full; Drain is where each kind puts them.
class VChunkStreamBuffer : public std::streambuf {
public:
    VChunkStreamBuffer() { setp(mBuffer, mBuffer + sizeof mBuffer); }
    VChunkStreamBuffer(const VChunkStreamBuffer&) = delete;
    VChunkStreamBuffer& operator=(const VChunkStreamBuffer&) = delete;

protected:
    int_type overflow(int_type c) override;
    int sync() override;
    // The bytes written since the last piece, [pbase, pptr), out; false on a failure.
    virtual bool Put(const char* pBytes, std::size_t nBytes) = 0;
    bool Drain();

private:
    char mBuffer[64 * 1024];
};

class VFileStreamBuffer final : public VChunkStreamBuffer {
public:
    explicit VFileStreamBuffer(std::FILE* pFile) : mpFile(pFile) {}
    ~VFileStreamBuffer() override { Drain(); }

    // Whether every byte so far reached the file (after a flush of the stream).
    bool Failed() const { return mFailed; }
    // The system's reason for the first failure; empty when it gave none.
    const std::string& Reason() const { return mReason; }

private:
    bool Put(const char* pBytes, std::size_t nBytes) override;

    std::FILE* mpFile;
    bool mFailed = false;
    std::string mReason;
};

// A stream onto a file written by the output-file rules (os/OsFileSystem.h):
// the bytes go to a temporary file beside it that takes the file's place
// only at Commit, so a run that fails or is stopped keeps the previous file.
// The program links an OS layer (RoMDX30Os) for it.
class VOutputFileBuffer final : public VChunkStreamBuffer {
public:

    // False when the file cannot be opened; Reason() says why.
    bool Open(const std::string& utf8Path);
    // Puts the file in place: false when that or any write failed.
    bool Commit();
    // Gives the file up: its temporary file goes, the previous file stays
    // (for a program that ends with _Exit, which runs no destructor).
    void Abandon() noexcept { mpFile.reset(); }
    // The system's reason for the first failure; empty when it gave none.
    std::string Reason() const { return mpFile ? mpFile->FailureReason() : std::string(); }

private:
    bool Put(const char* pBytes, std::size_t nBytes) override;

    std::unique_ptr<NRoMDX30Writer::NOs::VOutputFile> mpFile = std::make_unique<NRoMDX30Writer::NOs::VOutputFile>();
};

} // namespace NTools
