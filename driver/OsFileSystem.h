#pragma once
// The small operating-system layer: path status, directory creation and the
// output file. Nothing else in the library calls the platform directly.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "textout/IByteSink.h"

namespace NRoMDX30Writer {
namespace NOs {

// True when something exists at the path / when it is an existing directory.
bool PathExists(const wchar_t* pPath);
bool IsExistingDirectory(const wchar_t* pPath);
// Creates one directory; failures are the caller's to notice.
void MakeDirectory(const wchar_t* pPath);

// The output file of one document. A regular file (new or existing) is written
// to a temporary file beside it and renamed over it by Commit, so a failure
// never leaves a partial file and keeps the previous one; anything else (a
// device such as /dev/stdout) is written in place. Each LF reaches the file as
// CR LF on every platform: on Windows through a text-mode stream, elsewhere by
// Write itself.
class VOutputFile final : public NOrvaneUtil::IByteSink {
public:
    VOutputFile() = default;
    ~VOutputFile() override;  // discards the temporary file unless committed
    VOutputFile(const VOutputFile&) = delete;
    VOutputFile& operator=(const VOutputFile&) = delete;

    // False when the file cannot be opened (directory, missing parent, access denied, empty path).
    bool Open(const wchar_t* pPath);
    bool IsOpen() const noexcept { return mpFile != nullptr; }

    // Appends bytes, turning each LF into CR LF. False once any write failed.
    bool Write(const char* pBytes, std::size_t nBytes) override;

    // Flushes, closes and puts the file in place. False when any of that, or
    // an earlier write, failed; the previous file is then kept.
    bool Commit();

    // Bytes that reached the file (or its temporary copy) so far.
    std::uint64_t BytesWritten() const noexcept { return mBytesWritten; }
    // The system's reason for the first failure ("Permission denied"), empty when none.
    std::string FailureReason() const;

private:
    bool FlushChunk();
    void Fail(int error) noexcept;
    void Discard() noexcept;
    void RemoveTemporary() noexcept;

    std::FILE* mpFile = nullptr;
    bool mFailed = false;
    int mError = 0;  // errno of the first failure
    std::uint64_t mBytesWritten = 0;
    bool mInPlace = false;
    std::wstring mTargetPath;
    std::wstring mTemporaryPath;
    // The temporary path as the POSIX file system takes it, made when the name
    // is chosen: removing the file then allocates nothing, as it happens while
    // an exception such as std::bad_alloc passes.
    std::string mTemporaryNativePath;
    // Bytes waiting for the next write, line ends already expanded.
    std::vector<char> mChunk;
    std::size_t mChunkSize = 0;
};

} // namespace NOs
} // namespace NRoMDX30Writer
