#include "os/OsFileSystem.h"
#include "os/OsAttributes.h"
#include "os/OsCallsPosix.h"
#include "os/OsInternal.h"
#include "os/OsPaths.h"
#include "os/OsText.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace NRoMDX30Writer {
namespace NOs {

namespace NInternal {

std::uint32_t ProcessId() noexcept { return static_cast<std::uint32_t>(::getpid()); }

} // namespace NInternal

namespace {

// The temporary files being written, for RemoveTemporaryFilesNow: a fixed
// table of pointers a signal handler can walk without a lock or allocation.
constexpr int kRegistrySlots = 64;
std::atomic<const char*> gTemporaries[kRegistrySlots];
static_assert(std::atomic<const char*>::is_always_lock_free, "the handler reads the table without a lock");

std::atomic<VTemporaryFileWatch> gWatch{nullptr};

int RegisterTemporary(const char* pPath) noexcept
{
    if (const VTemporaryFileWatch pWatch = gWatch.load()) pWatch(pPath, true);
    for (int i = 0; i < kRegistrySlots; ++i) {
        const char* pExpected = nullptr;
        if (gTemporaries[i].compare_exchange_strong(pExpected, pPath)) return i;
    }
    return -1; // more than a table of writers at once: still correct, not signal-safe
}

void UnregisterTemporary(int& slot, const std::string& path) noexcept
{
    if (slot >= 0) gTemporaries[slot].store(nullptr);
    slot = -1;
    if (path.empty()) return;
    if (const VTemporaryFileWatch pWatch = gWatch.load()) pWatch(path.c_str(), false);
}

std::string DirectoryOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The mode a new file gets: 0666 without the umask's bits.
mode_t NewFileMode()
{
    mode_t mask = 022;
    bool known = false;
    // Linux tells the umask without changing it. Read past the fault seam:
    // no file of the document's, and a failure has its answer below.
    const int status = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (status >= 0) {
        char text[4096];
        const ssize_t n = ::read(status, text, sizeof text - 1);
        ::close(status);
        if (n > 0) {
            text[n] = '\0';
            if (const char* p = std::strstr(text, "\nUmask:")) {
                mask = static_cast<mode_t>(std::strtoul(p + 7, nullptr, 8));
                known = true;
            }
        }
    }
    if (!known) {
        mask = ::umask(022);
        ::umask(mask);
    }
    return 0666 & ~mask;
}

// While one lives, SIGXFSZ (a write past `ulimit -f`) waits in the calling
// thread, so that the write fails with EFBIG instead of ending the process
// with its temporary file left behind; a SIGXFSZ raised meanwhile is taken
// away before the mask goes back.
class VFileSizeSignalHeld {
public:
    VFileSizeSignalHeld() noexcept
    {
        sigset_t held;
        sigemptyset(&held);
        sigaddset(&held, SIGXFSZ);
        mActive = ::pthread_sigmask(SIG_BLOCK, &held, &mPrevious) == 0 && !sigismember(&mPrevious, SIGXFSZ);
    }
    ~VFileSizeSignalHeld()
    {
        if (!mActive) return;
        sigset_t pending;
        if (::sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ)) {
            sigset_t only;
            sigemptyset(&only);
            sigaddset(&only, SIGXFSZ);
            const struct timespec now = {0, 0};
            (void)::sigtimedwait(&only, nullptr, &now);
        }
        ::pthread_sigmask(SIG_SETMASK, &mPrevious, nullptr);
    }
    VFileSizeSignalHeld(const VFileSizeSignalHeld&) = delete;
    VFileSizeSignalHeld& operator=(const VFileSizeSignalHeld&) = delete;

private:
    sigset_t mPrevious;
    bool mActive = false;
};

bool WriteAll(int descriptor, const char* pBytes, std::size_t nBytes, std::uint64_t& nWritten, int& error)
{
    const VFileSizeSignalHeld held;
    while (nBytes > 0) {
        const ssize_t n = NSystem::Write(descriptor, pBytes, nBytes);
        if (n < 0) {
            error = errno;
            return false;
        }
        if (n == 0) {
            error = EIO;
            return false;
        }
        pBytes += n;
        nBytes -= static_cast<std::size_t>(n);
        nWritten += static_cast<std::uint64_t>(n);
    }
    return true;
}

// nBytes from the start of `from` (or from memory at pFrom) to the start of
// `to`; 0 or the system's error.
int CopyBytes(int from, const char* pFrom, int to, std::uint64_t nBytes)
{
    const VFileSizeSignalHeld held;
    char buffer[64 * 1024];
    std::uint64_t at = 0;
    while (at < nBytes) {
        const std::size_t nWant = nBytes - at < sizeof buffer ? static_cast<std::size_t>(nBytes - at) : sizeof buffer;
        const char* pPiece = pFrom ? pFrom + at : buffer;
        ssize_t n = static_cast<ssize_t>(nWant);
        if (!pFrom) {
            n = NSystem::PRead(from, buffer, nWant, static_cast<off_t>(at));
            if (n < 0) return errno;
            if (n == 0) return EIO; // shorter than it was: something else cut it
        }
        for (ssize_t done = 0; done < n;) {
            const ssize_t m =
                NSystem::PWrite(to, pPiece + done, static_cast<std::size_t>(n - done), static_cast<off_t>(at) + done);
            if (m <= 0) return m < 0 ? errno : EIO;
            done += m;
        }
        at += static_cast<std::uint64_t>(n);
    }
    return 0;
}

// Room for nBytes in the file, without changing its size or content: a full
// disk says so here, before anything is overwritten. File systems that
// cannot reserve are written without.
int ReserveRoom(int file, std::uint64_t nBytes)
{
#if defined(__linux__)
    if (NSystem::Reserve(file, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(nBytes)) == 0) return 0;
    const int error = errno;
    return error == EOPNOTSUPP || error == ENOSYS || error == EINVAL ? 0 : error;
#else
    (void)file;
    (void)nBytes;
    return 0;
#endif
}

int SyncDirectoryOf(const std::string& path)
{
    const int directory = NSystem::Open(DirectoryOf(path).c_str(), O_RDONLY | O_CLOEXEC | O_DIRECTORY);
    if (directory < 0) return errno;
    const int error = NSystem::SyncDirectory(directory) == 0 || errno == EINVAL ? 0 : errno;
    NSystem::Close(directory);
    return error;
}

std::string SystemTemporaryDirectory()
{
    const char* pDirectory = std::getenv("TMPDIR");
    if (pDirectory && pDirectory[0] == '/') return pDirectory;
    return "/tmp";
}

// A new owner-only file "." + name + "." + 8 hex digits + suffix in
// `directory`, made exclusively (no link followed); 0 or the system's error.
int MakeScratchFile(const std::string& directory, const std::string& baseName, const char* pSuffix, std::string& path,
                    int& file)
{
    // Some file systems take shorter names than 255 bytes.
    const long nSystemMax = ::pathconf(directory.c_str(), _PC_NAME_MAX);
    const std::size_t nNameMax = nSystemMax > 0 && static_cast<std::size_t>(nSystemMax) < NInternal::kNameMax
                                     ? static_cast<std::size_t>(nSystemMax)
                                     : NInternal::kNameMax;
    int error = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = directory + (directory == "/" ? "" : "/") + NInternal::TemporaryName(baseName, nNameMax, pSuffix);
        // Owner-only from the first byte: the target's mode comes at the end.
        file = NSystem::Open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
        if (file >= 0) return 0;
        error = errno;
        if (error != EEXIST) break;
    }
    path.clear();
    return error;
}

// Gives the new file its mode. One the system does not let it have (a file
// system of its own rules, a network share) leaves it owner-only: the
// document is written all the same, and a warning says so ("the mode 0640
// could not be kept: Operation not permitted"), `pHow` being "kept" or "set".
void GiveMode(int file, mode_t mode, const char* pHow, std::vector<std::string>& warnings)
{
    if (NSystem::ChangeMode(file, mode) == 0) return;
    const int error = errno;
    struct stat made;
    // One without modes of its own may show the wanted one already.
    if (NSystem::FileStatus(file, &made) == 0 && (made.st_mode & 07777) == mode) return;
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode));
    warnings.push_back(std::string("the mode ") + text + " could not be " + pHow + ": " + ReasonText(error));
}

void CloseDescriptor(int& descriptor) noexcept
{
    if (descriptor >= 0) NSystem::Close(descriptor);
    descriptor = -1;
}

} // namespace

std::string NativePath(const wchar_t* pPath)
{
    std::string out;
    if (!pPath) return out;
    // Any other lone surrogate keeps its three bytes: the name the caller gave.
    const std::wstring_view path(pPath);
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char32_t code = CodePointAt(path, i);
        AppendUtf8(out, code == U'\\' ? U'/' : code);
    }
    return out;
}

bool PathExists(const wchar_t* pPath)
{
    if (!pPath || !*pPath) return false;
    struct stat status;
    return NSystem::Status(NativePath(pPath).c_str(), &status) == 0;
}

bool IsExistingDirectory(const wchar_t* pPath)
{
    if (!pPath || !*pPath) return false;
    struct stat status;
    return NSystem::Status(NativePath(pPath).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

int MakeDirectory(const wchar_t* pPath)
{
    if (!pPath || !*pPath) return ENOENT;
    if (NSystem::MakeDirectory(NativePath(pPath).c_str(), 0777) == 0 || errno == EEXIST) return 0;
    return errno;
}

bool MakePrivateDirectory(const wchar_t* pPath)
{
    return pPath && *pPath && NSystem::MakeDirectory(NativePath(pPath).c_str(), 0700) == 0;
}

bool RemoveFile(const wchar_t* pPath) { return pPath && *pPath && ::unlink(NativePath(pPath).c_str()) == 0; }

const std::size_t kMaxPathLength = 0;

bool SyncDirectory(const wchar_t* pDirectory)
{
    const std::string directory = NativePath(pDirectory);
    const int handle = NSystem::Open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_CLOEXEC | O_DIRECTORY);
    if (handle < 0) return false;
    const bool ok = NSystem::SyncDirectory(handle) == 0 || errno == EINVAL;
    NSystem::Close(handle);
    return ok;
}

void WatchTemporaryFiles(VTemporaryFileWatch pWatch) noexcept { gWatch.store(pWatch); }

void RemoveTemporaryFilesNow() noexcept
{
    for (int i = 0; i < kRegistrySlots; ++i)
        if (const char* pPath = gTemporaries[i].load()) ::unlink(pPath);
}

VDeferredSignals::VDeferredSignals() noexcept
{
    static_assert(sizeof(sigset_t) <= sizeof mPrevious, "room for the signal mask");
    sigset_t deferred;
    sigemptyset(&deferred);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2})
        sigaddset(&deferred, signal);
    mActive = ::pthread_sigmask(SIG_BLOCK, &deferred, reinterpret_cast<sigset_t*>(mPrevious)) == 0;
}

VDeferredSignals::~VDeferredSignals()
{
    if (mActive) ::pthread_sigmask(SIG_SETMASK, reinterpret_cast<const sigset_t*>(mPrevious), nullptr);
}

struct VOutputFile::VNative {
    int file = -1;       // what is written: the temporary file or the target
    int targetFile = -1; // the existing target, opened for writing in place
    bool targetExisted = false;
    std::uint32_t targetMode = 0;
    std::uint32_t targetOwner = 0;
    std::uint32_t targetGroup = 0;
    std::string targetPath;    // the final target
    std::string temporaryPath; // removing it allocates nothing
    int registrySlot = -1;
    // Why the target could be opened for writing only (it cannot be copied).
    int readError = 0;
};

void VOutputFile::VNativeDeleter::operator()(VNative* pNative) const noexcept { delete pNative; }

VOutputFile::VOutputFile() : mpNative(new VNative) {}

bool VOutputFile::HasHandle() const noexcept { return mpNative->file >= 0; }

const std::string& VOutputFile::TemporaryPath() const noexcept { return mpNative->temporaryPath; }

bool VOutputFile::WriteNative(const char* pBytes, std::size_t nBytes)
{
    int error = 0;
    if (!WriteAll(mpNative->file, pBytes, nBytes, mBytesWritten, error)) Fail(error);
    return !mFailed;
}

bool VOutputFile::OpenTargetDescriptor(int descriptor)
{
    mMode = VMode::InPlace;
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) {
        Fail(EBADF);
        return false;
    }
    mpNative->file = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 3);
    if (mpNative->file < 0) {
        Fail(errno);
        return false;
    }
    return true;
}

bool VOutputFile::OpenTarget(const wchar_t* pPath)
{
    // The same meaning of the path as the converter's plan saw.
    const VPathMeaning target = ResolvePath(pPath);
    switch (target.kind) {
    case VPathMeaning::VKind::Refused:
    case VPathMeaning::VKind::Unresolved:
        mRefusedLink = target.refusedLink;
        mRefusedOwner = target.refusedOwner;
        Fail(target.error);
        return false;
    case VPathMeaning::VKind::Directory: Fail(EISDIR); return false;
    case VPathMeaning::VKind::Stream: return OpenTargetDescriptor(target.descriptor);
    case VPathMeaning::VKind::Special:
        mMode = VMode::InPlace;
        // A device, FIFO or socket: its readers see the document as it is written.
        mpNative->file = NSystem::Open(target.path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (mpNative->file < 0) {
            Fail(errno);
            return false;
        }
        return true;
    case VPathMeaning::VKind::Missing:
        mpNative->targetPath = target.path;
        mMode = VMode::Replace;
        return CreateTemporary();
    case VPathMeaning::VKind::RegularFile: break;
    }
    mpNative->targetPath = target.path;
    // Renaming over a file needs only the directory's permission: a file
    // its owner made read-only must refuse, as opening it for writing would.
    mpNative->targetFile = NSystem::Open(target.path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    if (mpNative->targetFile < 0 && (errno == EACCES || errno == EPERM)) {
        mpNative->readError = errno;
        mpNative->targetFile = NSystem::Open(target.path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    }
    struct stat status;
    if (mpNative->targetFile < 0 || NSystem::FileStatus(mpNative->targetFile, &status) != 0) {
        Fail(errno);
        return false;
    }
    mpNative->targetExisted = true;
    mpNative->targetMode = status.st_mode & 07777;
    mpNative->targetOwner = status.st_uid;
    mpNative->targetGroup = status.st_gid;
    mMode = status.st_nlink > 1 ? VMode::CopyInto : VMode::Replace;
    return CreateTemporary();
}

bool VOutputFile::CreateTemporary()
{
    const std::string name = NameOf(mpNative->targetPath);
    int error = 0;
    {
        // A signal between the file's creation and its listing would end
        // the process with the file left behind: it waits until both are done.
        const VDeferredSignals deferred;
        error =
            MakeScratchFile(DirectoryOf(mpNative->targetPath), name, ".tmp", mpNative->temporaryPath, mpNative->file);
        if (error == 0) {
            mpNative->registrySlot = RegisterTemporary(mpNative->temporaryPath.c_str());
            return true;
        }
    }
    if (mpNative->targetFile < 0 || (error != EACCES && error != EPERM && error != EROFS)) {
        Fail(error);
        return false;
    }
    // No temporary file beside a file we may write: the new document is made
    // whole elsewhere first (the system's temporary directory, else memory)
    // and copied in only when it is complete.
    mMode = VMode::CopyInto;
    {
        const VDeferredSignals deferred;
        if (MakeScratchFile(SystemTemporaryDirectory(), name, ".tmp", mpNative->temporaryPath, mpNative->file) == 0) {
            mpNative->registrySlot = RegisterTemporary(mpNative->temporaryPath.c_str());
            return true;
        }
    }
    mpNative->temporaryPath.clear();
    mInMemory = true;
    return true;
}

// The temporary file (or memory) into the existing target, for every name it
// has: nothing of the old content is touched before the new one is complete
// and the room for it is reserved, the ending signals wait, and a complete
// copy of the old content stands beside the target (or, where nothing can be
// made beside it, in the system's temporary directory) until the new content
// is on disk. Should the copy fail, the old content is put back.
bool VOutputFile::CopyIntoTarget()
{
    const VDeferredSignals deferred;
    const int target = mpNative->targetFile;
    struct stat old;
    if (NSystem::FileStatus(target, &old) != 0) {
        Fail(errno);
        return false;
    }
    // Every byte of the new content went through WriteOut.
    const std::uint64_t nNew = mBytesWritten;
    const std::uint64_t nOld = static_cast<std::uint64_t>(old.st_size);
    // The room first: a full disk must fail before the first old byte goes.
    if (nNew > 0) {
        const int reserved = ReserveRoom(target, nNew);
        if (reserved != 0) {
            Fail(reserved);
            return false;
        }
    }
    // The old content beside it: after a crash in the middle of the copy it is
    // what the user has. A target we may only write (not read) cannot be kept.
    std::string backupPath;
    int backup = -1;
    if (nOld > 0) {
        const std::string name = NameOf(mpNative->targetPath);
        int error = MakeScratchFile(DirectoryOf(mpNative->targetPath), name, ".old", backupPath, backup);
        if (error == EACCES || error == EPERM || error == EROFS)
            error = MakeScratchFile(SystemTemporaryDirectory(), name, ".old", backupPath, backup);
        if (error == 0) error = CopyBytes(target, nullptr, backup, nOld);
        if (error == 0 && NSystem::Sync(backup) != 0) error = errno;
        if (error == 0) error = SyncDirectoryOf(backupPath);
        if (error != 0) {
            if (backup >= 0) {
                NSystem::Close(backup);
                ::unlink(backupPath.c_str());
            }
            // The target is write-only for us: without a copy it is not
            // touched, and the reason is why it could not be read.
            if (error == EBADF && mpNative->readError != 0) error = mpNative->readError;
            Fail(error);
            mKeptCopy.clear();
            return false;
        }
    }
    const char* pSource = mInMemory ? mMemory.data() : nullptr;
    int error = CopyBytes(mpNative->file, pSource, target, nNew);
    if (error == 0 && NSystem::Truncate(target, static_cast<off_t>(nNew)) != 0) error = errno;
    if (error == 0 && mOptions.syncFile && NSystem::Sync(target) != 0) error = errno;
    if (error == 0) {
        if (backup >= 0) {
            NSystem::Close(backup);
            ::unlink(backupPath.c_str());
        }
        return true;
    }
    Fail(error);
    if (backup >= 0) {
        // The old content back in its place; should that fail too, its copy stays.
        int restored = CopyBytes(backup, nullptr, target, nOld);
        if (restored == 0 && NSystem::Truncate(target, static_cast<off_t>(nOld)) != 0) restored = errno;
        if (restored == 0 && NSystem::Sync(target) != 0) restored = errno;
        NSystem::Close(backup);
        if (restored == 0)
            ::unlink(backupPath.c_str());
        else
            mKeptCopy = backupPath;
    }
    return false;
}

bool VOutputFile::PutInPlace()
{
    if (mMode == VMode::InPlace) {
        struct stat status;
        // A regular file's content must be on disk before we call it written.
        if (mOptions.syncFile && NSystem::FileStatus(mpNative->file, &status) == 0 && S_ISREG(status.st_mode) &&
            NSystem::Sync(mpNative->file) != 0 && errno != EINVAL)
            Fail(errno);
        if (NSystem::Close(mpNative->file) != 0 && errno != EINTR) Fail(errno);
        mpNative->file = -1;
        return !mFailed;
    }
    if (mMode == VMode::Replace) {
        if (mOptions.syncFile && NSystem::Sync(mpNative->file) != 0) {
            Fail(errno);
            return false;
        }
        if (mpNative->targetExisted) {
            // The owner first: changing it clears set-id bits the mode then restores.
            struct stat made;
            if (NSystem::FileStatus(mpNative->file, &made) == 0 &&
                (made.st_uid != mpNative->targetOwner || made.st_gid != mpNative->targetGroup) &&
                NSystem::ChangeOwner(mpNative->file, mpNative->targetOwner, mpNative->targetGroup) != 0)
                (void)NSystem::ChangeOwner(mpNative->file, static_cast<uid_t>(-1), mpNative->targetGroup);
            GiveMode(mpNative->file, static_cast<mode_t>(mpNative->targetMode), "kept", mWarnings);
            // After the mode, which would otherwise overwrite an ACL's mask.
            for (const VAttributeNotCopied& attribute :
                 CopyExtendedAttributes(mpNative->targetFile, mpNative->file).notCopied)
                mWarnings.push_back(NotKeptMessage(attribute));
        } else {
            GiveMode(mpNative->file, NewFileMode(), "set", mWarnings);
        }
        if (NSystem::Rename(mpNative->temporaryPath.c_str(), mpNative->targetPath.c_str()) == 0) {
            // The name is the document's now: no signal may remove it.
            UnregisterTemporary(mpNative->registrySlot, mpNative->temporaryPath);
            if (mOptions.syncDirectory) (void)SyncDirectoryOf(mpNative->targetPath);
            mpNative->temporaryPath.clear();
            return true;
        }
        const int error = errno;
        // Written in place below, the file keeps its attributes itself.
        mWarnings.clear();
        // A sticky directory, or a file that is a mount point, cannot be
        // replaced, but may still be written.
        if (mpNative->targetFile < 0 || (error != EPERM && error != EACCES && error != EBUSY && error != EXDEV)) {
            Fail(error);
            return false;
        }
    }
    return CopyIntoTarget();
}

void VOutputFile::CloseAll() noexcept
{
    CloseDescriptor(mpNative->file);
    CloseDescriptor(mpNative->targetFile);
    mpNative->targetExisted = false;
    mpNative->readError = 0;
}

void VOutputFile::RemoveTemporary() noexcept
{
    if (!mpNative->temporaryPath.empty()) ::unlink(mpNative->temporaryPath.c_str());
    UnregisterTemporary(mpNative->registrySlot, mpNative->temporaryPath);
    mpNative->temporaryPath.clear();
}

} // namespace NOs
} // namespace NRoMDX30Writer
