#pragma once
// The small operating-system layer: path status, directory creation and the
// output file. Nothing else in the library calls the platform directly. The
// converter links the same code (target RoMDX30Os) for its own files.
// OsOutputFile.cpp holds the rules that are the same everywhere; the
// Posix and Windows files hold each platform's calls and state.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "textout/IByteSink.h"

namespace NRoMDX30Writer {
namespace NOs {

// True when something exists at the path / when it is an existing directory.
bool PathExists(const wchar_t* pPath);
bool IsExistingDirectory(const wchar_t* pPath);
// Creates one directory: 0, or the system's error (none when something is
// there already). A private directory is readable by its owner only (0700).
int MakeDirectory(const wchar_t* pPath);
bool MakePrivateDirectory(const wchar_t* pPath);

// The longest path a directory can be made for, in characters, counting the
// terminator: 260 on Windows; 0 on POSIX, where the system's own limit holds
// and its ENAMETOOLONG says so.
extern const std::size_t kMaxPathLength;

// Puts a directory's entries on disk (the names of files renamed into it);
// false when it could not be opened or synced.
bool SyncDirectory(const wchar_t* pDirectory);

// Removes a file; false when it could not be removed.
bool RemoveFile(const wchar_t* pPath);

// The path as the file system takes it. On POSIX: UTF-8, with "\" read as a
// separator and each code point U+DC80..U+DCFF turned back into the single
// byte 0x80..0xFF it stands for (a name that is not valid UTF-8 reaches the
// system unchanged). On Windows the path itself.
std::string NativePath(const wchar_t* pPath);

// Whether a file name (the last component of a path, in the native encoding)
// has the form of the temporary files output files write before they take a
// target's place: "." + a name + "." + 8 hex digits + ".tmp".
bool IsTemporaryFileName(const std::string& name) noexcept;

// The text of a system error number, the same on every platform for the
// common ones ("Permission denied", "No space left on device").
std::string ReasonText(int error);

// Told of each temporary file an output file of this copy of the layer makes
// (made = true) and of the moment it is renamed or removed (made = false), in
// the thread that writes: a worker process names its files to a parent that
// removes them should the worker be killed. Null: nobody is told.
using VTemporaryFileWatch = void (*)(const char* pPath, bool made) noexcept;
void WatchTemporaryFiles(VTemporaryFileWatch pWatch) noexcept;

// Removes every temporary file an output file of this copy of the layer is
// writing at this moment (a shared library linking the layer keeps a list of
// its own). Async-signal-safe: meant for a signal handler that then ends the
// process.
void RemoveTemporaryFilesNow() noexcept;

// While one lives, the signals that end a process and can be caught (SIGINT,
// SIGTERM, SIGHUP, SIGPIPE, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2) wait in the calling
// thread, and arrive when the last one goes (POSIX; nothing elsewhere). For
// steps a signal must not cut in two: a temporary file made but not yet
// listed for removal, a file being overwritten in place.
class VDeferredSignals {
public:
    VDeferredSignals() noexcept;
    ~VDeferredSignals();
    VDeferredSignals(const VDeferredSignals&) = delete;
    VDeferredSignals& operator=(const VDeferredSignals&) = delete;

private:
    // The previous signal mask (a sigset_t, kept opaque here).
    alignas(8) unsigned char mPrevious[128];
    bool mActive = false;
};

// The output file of one document, following these rules:
// - a symbolic link is followed to its final target, which the document
//   replaces (created when the link dangles); the link stays a link;
// - a regular file is written to a temporary file beside it (created
//   exclusively, owner-only, close-on-exec, its name within the name length
//   limit), flushed to disk, given the target's mode, where the process may
//   set them its owner and group, and its extended attributes, and renamed
//   over it by Commit: a failure keeps the previous file;
// - a file with several hard links, or one the directory does not let us
//   replace, gets the complete temporary copy written into it in place, so
//   every name sees the new document;
// - where no temporary file can be made beside a file that can itself be
//   written (read-only directory), the file is written in place;
// - devices, FIFOs, sockets, terminals and the standard streams (/dev/stdout,
//   /dev/stderr, /dev/fd/N, /proc/self/fd/N), however links lead to them, are
//   written in place and never renamed over.
// Each LF reaches the file as CR LF unless told otherwise.
class VOutputFile final : public NOrvaneUtil::IByteSink {
public:
    struct VOptions {
        bool expandLineFeeds = true;
        // The file's content on disk before it takes the target's place (one
        // fsync). Off: faster, and after a crash the file may be empty.
        bool syncFile = true;
        // The directory's new entry on disk after the rename. Off for a
        // caller that syncs each directory once after many files (SyncDirectory).
        bool syncDirectory = true;
    };

    VOutputFile();
    ~VOutputFile() override; // discards the temporary file unless committed
    VOutputFile(const VOutputFile&) = delete;
    VOutputFile& operator=(const VOutputFile&) = delete;

    // False when the file cannot be opened (directory, missing parent, access
    // denied, empty path); FailureReason() then says why.
    bool Open(const wchar_t* pPath);
    bool Open(const wchar_t* pPath, const VOptions& options);
    // This process's open descriptor (1: standard output), written where it
    // stands: a redirected file at its position, never replaced.
    bool OpenDescriptor(int descriptor, const VOptions& options);
    bool IsOpen() const noexcept;

    // Appends bytes, turning each LF into CR LF. False once any write failed.
    bool Write(const char* pBytes, std::size_t nBytes) override;
    // Appends bytes whose line ends are already as the file wants them: a
    // large piece goes to the file straight from where it stands.
    bool WriteAsIs(const char* pBytes, std::size_t nBytes);

    // Flushes, closes and puts the file in place. False when any of that, or
    // an earlier write, failed; the previous file is then kept, except where
    // it had to be written in place.
    bool Commit();

    // Bytes that reached the file (or its temporary copy) so far.
    std::uint64_t BytesWritten() const noexcept { return mBytesWritten; }
    // The system's reason for the first failure ("Permission denied"), empty when none.
    std::string FailureReason() const;
    // What the new file could not keep of the one it replaced (an extended
    // attribute the system refused), one message each, after Commit. None of
    // it fails the write.
    const std::vector<std::string>& Warnings() const noexcept { return mWarnings; }
    // The temporary file being written (native), empty when there is none.
    const std::string& TemporaryPath() const noexcept;

private:
    enum class VMode { None, Replace, CopyInto, InPlace };
    struct VNative;
    struct VNativeDeleter {
        void operator()(VNative* pNative) const noexcept;
    };

    // Each platform's own (OsFilePosix.cpp, OsFileWindows.cpp).
    bool HasHandle() const noexcept;
    bool OpenTarget(const wchar_t* pPath);
    bool CreateTemporary();
    bool WriteNative(const char* pBytes, std::size_t nBytes);
    bool PutInPlace();
    bool CopyIntoTarget();
    bool OpenTargetDescriptor(int descriptor);
    void CloseAll() noexcept;
    void RemoveTemporary() noexcept;

    // The same everywhere (OsOutputFile.cpp).
    void Begin(const VOptions& options);
    bool Opened(bool opened);
    bool WriteOut(const char* pBytes, std::size_t nBytes);
    bool FlushChunk();
    void Fail(int error) noexcept;
    void Discard() noexcept;

    VMode mMode = VMode::None;
    VOptions mOptions;
    bool mFailed = false;
    int mError = 0; // errno of the first failure
    std::uint64_t mBytesWritten = 0;
    // Where no temporary file can be made at all, the new content waits here.
    bool mInMemory = false;
    std::string mMemory;
    std::string mKeptCopy;    // a copy of the old content that could not be put back
    std::string mRefusedLink; // a link another user planted, not followed
    std::string mRefusedOwner;
    std::vector<std::string> mWarnings;
    // The platform's handles and paths, defined by each platform's file.
    std::unique_ptr<VNative, VNativeDeleter> mpNative;
    // Bytes waiting for the next write, line ends already expanded.
    std::unique_ptr<char[]> mpChunk;
    std::size_t mChunkSize = 0;
};

} // namespace NOs
} // namespace NRoMDX30Writer
