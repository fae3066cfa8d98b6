#include "os/OsFileSystem.h"
#include "os/OsInternal.h"
#include "os/OsText.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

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

int RegisterTemporary(const char* pPath) noexcept
{
    for (int i = 0; i < kRegistrySlots; ++i) {
        const char* pExpected = nullptr;
        if (gTemporaries[i].compare_exchange_strong(pExpected, pPath)) return i;
    }
    return -1;  // more than a table of writers at once: still correct, not signal-safe
}

void UnregisterTemporary(int& slot) noexcept
{
    if (slot >= 0) gTemporaries[slot].store(nullptr);
    slot = -1;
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

bool AllDigits(const std::string& text, std::size_t from, std::size_t to)
{
    if (from >= to) return false;
    for (std::size_t i = from; i < to; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// For a path that names a descriptor of a process ("/dev/stdout",
// "/dev/fd/1", "/proc/self/fd/1", "/proc/<pid>/fd/1" however reached): the
// descriptor, and whether it is one of ours (dup it) or another's (open it).
// -1 for any other path.
int StandardStreamOf(const std::string& path, bool& ours)
{
    ours = true;
    if (path == "/dev/stdin") return 0;
    if (path == "/dev/stdout") return 1;
    if (path == "/dev/stderr") return 2;
    std::string canonical = path;
    // "/dev/fd" and "/proc/self" are links themselves: compare the directory's real path.
    char resolved[PATH_MAX];
    const std::string directory = DirectoryOf(path);
    if (::realpath(directory.c_str(), resolved)) canonical = std::string(resolved) + "/" + NameOf(path);
    const std::size_t slash = canonical.find_last_of('/');
    if (slash == std::string::npos || !AllDigits(canonical, slash + 1, canonical.size())) return -1;
    const std::string parent = canonical.substr(0, slash);
    const int descriptor = std::atoi(canonical.c_str() + slash + 1);
    if (parent == "/dev/fd" || parent == "/proc/self/fd" || parent == "/proc/thread-self/fd") return descriptor;
    // /proc/<pid>/fd or /proc/<pid>/task/<tid>/fd
    if (parent.compare(0, 6, "/proc/") != 0 || parent.size() < 10 || parent.compare(parent.size() - 3, 3, "/fd") != 0)
        return -1;
    const std::size_t pidEnd = parent.find('/', 6);
    if (!AllDigits(parent, 6, pidEnd)) return -1;
    const std::string rest = parent.substr(pidEnd, parent.size() - 3 - pidEnd);
    if (!rest.empty() && !(rest.compare(0, 6, "/task/") == 0 && AllDigits(rest, 6, rest.size()))) return -1;
    ours = std::atol(parent.c_str() + 6) == static_cast<long>(::getpid());
    return descriptor;
}

// The mode a new file gets: 0666 without the umask's bits.
mode_t NewFileMode()
{
    mode_t mask = 022;
    bool known = false;
    // Linux tells the umask without changing it.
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

bool WriteAll(int descriptor, const char* pBytes, std::size_t nBytes, std::uint64_t& nWritten, int& error)
{
    while (nBytes > 0) {
        const ssize_t n = ::write(descriptor, pBytes, nBytes);
        if (n < 0) {
            if (errno == EINTR) continue;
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

void CloseDescriptor(int& descriptor) noexcept
{
    if (descriptor >= 0) ::close(descriptor);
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
    return ::stat(NativePath(pPath).c_str(), &status) == 0;
}

bool IsExistingDirectory(const wchar_t* pPath)
{
    if (!pPath || !*pPath) return false;
    struct stat status;
    return ::stat(NativePath(pPath).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

void MakeDirectory(const wchar_t* pPath)
{
    if (!pPath || !*pPath) return;
    ::mkdir(NativePath(pPath).c_str(), 0777);
}

bool MakePrivateDirectory(const wchar_t* pPath)
{
    return pPath && *pPath && ::mkdir(NativePath(pPath).c_str(), 0700) == 0;
}

bool RemoveFile(const wchar_t* pPath)
{
    return pPath && *pPath && ::unlink(NativePath(pPath).c_str()) == 0;
}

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
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaddset(&deferred, signal);
    mActive = ::pthread_sigmask(SIG_BLOCK, &deferred, reinterpret_cast<sigset_t*>(mPrevious)) == 0;
}

VDeferredSignals::~VDeferredSignals()
{
    if (mActive) ::pthread_sigmask(SIG_SETMASK, reinterpret_cast<const sigset_t*>(mPrevious), nullptr);
}

struct VOutputFile::VNative {
    int file = -1;                // what is written: the temporary file or the target
    int targetFile = -1;          // the existing target, opened for writing in place
    bool targetExisted = false;
    std::uint32_t targetMode = 0;
    std::uint32_t targetOwner = 0;
    std::uint32_t targetGroup = 0;
    std::string targetPath;       // the final target
    std::string temporaryPath;    // removing it allocates nothing
    int registrySlot = -1;
};

void VOutputFile::VNativeDeleter::operator()(VNative* pNative) const noexcept { delete pNative; }

VOutputFile::VOutputFile() : mpNative(new VNative) {}

bool VOutputFile::HasHandle() const noexcept { return mpNative->file >= 0; }

const std::string& VOutputFile::TemporaryPath() const noexcept { return mpNative->temporaryPath; }

bool VOutputFile::WriteOut(const char* pBytes, std::size_t nBytes)
{
    int error = 0;
    if (!WriteAll(mpNative->file, pBytes, nBytes, mBytesWritten, error)) Fail(error);
    return !mFailed;
}

void VOutputFile::HandOff()
{
    // Only a temporary file is handed off; a target written in place is
    // written by the other writer itself.
    if (mMode == VMode::InPlace) {
        CloseAll();
        return;
    }
    const std::string descriptorPath = "/dev/fd/" + std::to_string(mpNative->file);
    struct stat named;
    struct stat open;
    if (::stat(descriptorPath.c_str(), &named) == 0 && ::fstat(mpNative->file, &open) == 0 &&
        named.st_ino == open.st_ino && named.st_dev == open.st_dev)
        mHandOffPath.assign(descriptorPath.begin(), descriptorPath.end());
    else
        Discard();
}

bool VOutputFile::OpenTarget(const wchar_t* pPath)
{
    std::string current = NativePath(pPath);
    bool othersStream = false;
    // Follow the links one by one, so a standard stream met on the way is
    // recognised before its link in /proc is followed to a file.
    for (int hop = 0;; ++hop) {
        bool ours = true;
        const int stream = StandardStreamOf(current, ours);
        if (stream >= 0 && ours && mOptions.handOff) {
            mMode = VMode::InPlace;
            return true;
        }
        if (stream >= 0 && ours) {
            const int flags = ::fcntl(stream, F_GETFL);
            if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) {
                Fail(EBADF);
                return false;
            }
            mpNative->file = ::fcntl(stream, F_DUPFD_CLOEXEC, 3);
            if (mpNative->file < 0) {
                Fail(errno);
                return false;
            }
            mMode = VMode::InPlace;
            return true;
        }
        if (stream >= 0) {
            othersStream = true;  // another process's descriptor: opened in place below
            break;
        }
        if (hop == 40) {
            Fail(ELOOP);
            return false;
        }
        struct stat status;
        if (::lstat(current.c_str(), &status) != 0) {
            if (errno != ENOENT) {
                Fail(errno);
                return false;
            }
            break;  // a new file, or the target of a dangling link
        }
        if (!S_ISLNK(status.st_mode)) break;
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(current.c_str(), &link[0], link.size());
        if (n < 0 || static_cast<std::size_t>(n) >= link.size()) {
            Fail(n < 0 ? errno : ENAMETOOLONG);
            return false;
        }
        link.resize(static_cast<std::size_t>(n));
        current = link[0] == '/' ? link : DirectoryOf(current) + "/" + link;
    }
    mpNative->targetPath = current;

    struct stat status;
    if (::stat(mpNative->targetPath.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) {
            Fail(EISDIR);
            return false;
        }
        if (!S_ISREG(status.st_mode) || othersStream) {
            mMode = VMode::InPlace;
            // Opening a FIFO twice would give its reader an end of file between.
            if (mOptions.handOff) return true;
            // A device, FIFO or socket: its readers see the document as it is written.
            mpNative->file = ::open(mpNative->targetPath.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
            if (mpNative->file < 0) {
                Fail(errno);
                return false;
            }
            mMode = VMode::InPlace;
            return true;
        }
        // Renaming over a file needs only the directory's permission: a file
        // its owner made read-only must refuse, as opening it for writing would.
        mpNative->targetFile = ::open(mpNative->targetPath.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
        if (mpNative->targetFile < 0) {
            Fail(errno);
            return false;
        }
        mpNative->targetExisted = true;
        mpNative->targetMode = status.st_mode & 07777;
        mpNative->targetOwner = status.st_uid;
        mpNative->targetGroup = status.st_gid;
        mMode = status.st_nlink > 1 ? VMode::CopyInto : VMode::Replace;
    } else {
        mMode = VMode::Replace;
    }
    return CreateTemporary();
}

bool VOutputFile::CreateTemporary()
{
    const std::string directory = DirectoryOf(mpNative->targetPath);
    const std::string name = NameOf(mpNative->targetPath);
    // Some file systems take shorter names than 255 bytes.
    const long nSystemMax = ::pathconf(directory.c_str(), _PC_NAME_MAX);
    const std::size_t nNameMax =
        nSystemMax > 0 && static_cast<std::size_t>(nSystemMax) < NInternal::kNameMax ? static_cast<std::size_t>(nSystemMax) : NInternal::kNameMax;
    int error = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        mpNative->temporaryPath = directory + "/" + NInternal::TemporaryName(name, nNameMax);
        {
            // A signal between the file's creation and its listing would end
            // the process with the file left behind: it waits until both are done.
            const VDeferredSignals deferred;
            // Owner-only from the first byte: the target's mode comes at the end.
            mpNative->file = ::open(mpNative->temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
            if (mpNative->file >= 0) {
                mpNative->registrySlot = RegisterTemporary(mpNative->temporaryPath.c_str());
                return true;
            }
            error = errno;
        }
        if (error != EEXIST) break;
    }
    mpNative->temporaryPath.clear();
    if (mpNative->targetFile >= 0 && (error == EACCES || error == EPERM)) {
        // No temporary file beside a file we may write: write the file itself.
        mpNative->file = mpNative->targetFile;
        mpNative->targetFile = -1;
        mMode = VMode::InPlace;
        if (::ftruncate(mpNative->file, 0) != 0) {
            Fail(errno);
            return false;
        }
        return true;
    }
    Fail(error);
    return false;
}

bool VOutputFile::CopyIntoTarget()
{
    // Writing a file in place over its old content must not be cut short by
    // the signals that end the converter: they wait until the copy is complete.
    const VDeferredSignals deferred;
    char buffer[64 * 1024];
    off_t at = 0;
    for (;;) {
        const ssize_t n = ::pread(mpNative->file, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Fail(errno);
            return false;
        }
        if (n == 0) break;
        for (ssize_t done = 0; done < n;) {
            const ssize_t m = ::pwrite(mpNative->targetFile, buffer + done, static_cast<std::size_t>(n - done), at + done);
            if (m < 0 && errno == EINTR) continue;
            if (m <= 0) {
                Fail(m < 0 ? errno : EIO);
                return false;
            }
            done += m;
        }
        at += n;
    }
    if (::ftruncate(mpNative->targetFile, at) != 0 || ::fsync(mpNative->targetFile) != 0) {
        Fail(errno);
        return false;
    }
    return true;
}

bool VOutputFile::PutInPlace()
{
    if (mMode == VMode::InPlace) {
        struct stat status;
        // A regular file's content must be on disk before we call it written.
        if (::fstat(mpNative->file, &status) == 0 && S_ISREG(status.st_mode) && ::fsync(mpNative->file) != 0 && errno != EINVAL) Fail(errno);
        if (::close(mpNative->file) != 0 && errno != EINTR) Fail(errno);
        mpNative->file = -1;
        return !mFailed;
    }
    if (::fsync(mpNative->file) != 0) {
        Fail(errno);
        return false;
    }
    if (mMode == VMode::Replace) {
        if (mpNative->targetExisted) {
            // The owner first: changing it clears set-id bits the mode then restores.
            struct stat made;
            if (::fstat(mpNative->file, &made) == 0 && (made.st_uid != mpNative->targetOwner || made.st_gid != mpNative->targetGroup) &&
                ::fchown(mpNative->file, mpNative->targetOwner, mpNative->targetGroup) != 0)
                (void)::fchown(mpNative->file, static_cast<uid_t>(-1), mpNative->targetGroup);
            ::fchmod(mpNative->file, static_cast<mode_t>(mpNative->targetMode));
        } else {
            ::fchmod(mpNative->file, NewFileMode());
        }
        if (::rename(mpNative->temporaryPath.c_str(), mpNative->targetPath.c_str()) == 0) {
            // The name is the document's now: no signal may remove it.
            UnregisterTemporary(mpNative->registrySlot);
            const int directory = ::open(DirectoryOf(mpNative->targetPath).c_str(), O_RDONLY | O_CLOEXEC | O_DIRECTORY);
            if (directory >= 0) {
                (void)::fsync(directory);
                ::close(directory);
            }
            mpNative->temporaryPath.clear();
            return true;
        }
        const int error = errno;
        // A sticky directory, or a file that is a mount point, cannot be
        // replaced, but may still be written.
        if (mpNative->targetFile < 0 || (error != EPERM && error != EACCES && error != EBUSY && error != EXDEV)) {
            Fail(error);
            return false;
        }
    }
    // Reopened for reading: it was created write-only.
    const int reading = ::open(mpNative->temporaryPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (reading < 0) {
        Fail(errno);
        return false;
    }
    ::close(mpNative->file);
    mpNative->file = reading;
    return CopyIntoTarget();
}

void VOutputFile::CloseAll() noexcept
{
    CloseDescriptor(mpNative->file);
    CloseDescriptor(mpNative->targetFile);
}

void VOutputFile::RemoveTemporary() noexcept
{
    if (!mpNative->temporaryPath.empty()) ::unlink(mpNative->temporaryPath.c_str());
    UnregisterTemporary(mpNative->registrySlot);
    mpNative->temporaryPath.clear();
}


} // namespace NOs
} // namespace NRoMDX30Writer
