#include "driver/OsFileSystem.h"
#include "driver/OsAttributes.h"
#include "driver/OsText.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#if defined(_WIN32)
#  define WIN32_LEAN_AND_MEAN
#  include <windows.h>
#  include <cwctype>
#else
#  include <fcntl.h>
#  include <limits.h>
#  include <signal.h>
#  include <stdlib.h>
#  include <sys/stat.h>
#  include <sys/types.h>
#  include <unistd.h>
#endif

namespace NRoMDX30Writer {
namespace NOs {

namespace {

// Large enough that writes cost nothing next to the conversion, small enough
// not to weigh on the memory of a small document.
constexpr std::size_t kChunkBytes = 256u << 10;

// The chunk of the last closed file, kept for the next one: a fresh 256 KiB
// buffer per document is a cost every Write would pay again.
struct VSpareChunk {
    std::mutex mutex;
    std::unique_ptr<char[]> pChunk;
};

VSpareChunk& SpareChunk()
{
    static VSpareChunk spare;
    return spare;
}

void TakeChunk(std::unique_ptr<char[]>& pChunk)
{
    if (pChunk) return;
    {
        VSpareChunk& spare = SpareChunk();
        const std::lock_guard<std::mutex> lock(spare.mutex);
        pChunk.swap(spare.pChunk);
    }
    // Not cleared: a fresh chunk's pages are then made only as far as bytes
    // come, which for a document written from its pieces is a page or two.
    if (!pChunk) pChunk.reset(new char[kChunkBytes]);
}

void GiveBackChunk(std::unique_ptr<char[]>& pChunk) noexcept
{
    if (!pChunk) return;
    VSpareChunk& spare = SpareChunk();
    const std::lock_guard<std::mutex> lock(spare.mutex);
    if (!spare.pChunk) spare.pChunk.swap(pChunk);
}

// The longest file name (one path component) the common file systems take,
// in bytes on POSIX and in UTF-16 units on Windows.
constexpr std::size_t kNameMax = 255;

// A few random bits for temporary names: they need not be secret (the file
// is created exclusively), only unlikely to meet another writer's.
std::uint32_t NameBits()
{
    static std::atomic<std::uint32_t> counter{0};
    std::uint64_t x = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#if defined(_WIN32)
    x ^= static_cast<std::uint64_t>(GetCurrentProcessId()) << 32;
#else
    x ^= static_cast<std::uint64_t>(::getpid()) << 32;
#endif
    x += 0x9E3779B97F4A7C15ull * (counter.fetch_add(1) + 1);
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    return static_cast<std::uint32_t>(x);
}

template <class Char>
std::basic_string<Char> Hex8(std::uint32_t value)
{
    std::basic_string<Char> text(8, Char('0'));
    for (int i = 7; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = Char("0123456789abcdef"[value & 15]);
    return text;
}

// "." + as much of the target's name as fits + "." + 8 hex digits + ".tmp":
// never longer than the name length limit, whatever the target's name.
constexpr std::size_t kTemporaryNameAdds = 1 + 1 + 8 + 4;
template <class Char>
std::basic_string<Char> TemporaryName(const std::basic_string<Char>& baseName, bool (*isContinuation)(Char),
                                      std::size_t nNameMax = kNameMax)
{
    std::size_t nKeep = baseName.size();
    if (nKeep + kTemporaryNameAdds > nNameMax) {
        nKeep = nNameMax > kTemporaryNameAdds ? nNameMax - kTemporaryNameAdds : 0;
        // Never cut a character in two.
        while (nKeep > 0 && isContinuation(baseName[nKeep])) --nKeep;
    }
    std::basic_string<Char> name(1, Char('.'));
    name.append(baseName, 0, nKeep);
    name += Char('.');
    name += Hex8<Char>(NameBits());
    const Char tmp[] = {Char('.'), Char('t'), Char('m'), Char('p')};
    name.append(tmp, 4);
    return name;
}

} // namespace

bool IsTemporaryFileName(const std::string& name) noexcept
{
    if (name.size() < kTemporaryNameAdds || name[0] != '.' || name.compare(name.size() - 4, 4, ".tmp") != 0) return false;
    const std::size_t nDot = name.size() - 13;
    if (name[nDot] != '.') return false;
    for (std::size_t i = nDot + 1; i < nDot + 9; ++i)
        if (!((name[i] >= '0' && name[i] <= '9') || (name[i] >= 'a' && name[i] <= 'f'))) return false;
    return true;
}

namespace {

#if !defined(_WIN32)

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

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

#else  // _WIN32

bool IsUtf16Continuation(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The errno that says the same as a Windows error.
int ErrnoOf(DWORD error)
{
    switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT: return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME: return ENOENT;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_DIRECTORY: return EISDIR;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    default: return EIO;
    }
}

bool StatusOf(const wchar_t* pPath, DWORD& attributes)
{
    attributes = GetFileAttributesW(pPath);
    return attributes != INVALID_FILE_ATTRIBUTES;
}

HANDLE AsHandle(void* p) { return static_cast<HANDLE>(p); }

// "NUL", "CON", "COM1.txt", "\\.\pipe\x": names of devices, which no
// file attributes describe.
bool IsDeviceName(const std::wstring& path)
{
    if (path.compare(0, 4, L"\\\\.\\") == 0) return true;
    const std::size_t separator = path.find_last_of(L"\\/:");
    std::wstring name = path.substr(separator == std::wstring::npos ? 0 : separator + 1);
    name = name.substr(0, name.find(L'.'));
    for (wchar_t& c : name) c = static_cast<wchar_t>(towupper(c));
    if (name == L"NUL" || name == L"CON" || name == L"PRN" || name == L"AUX" || name == L"CONOUT$") return true;
    return name.size() == 4 && (name.compare(0, 3, L"COM") == 0 || name.compare(0, 3, L"LPT") == 0) && name[3] >= L'1' &&
           name[3] <= L'9';
}

void CloseFile(void*& pFile) noexcept
{
    if (pFile) CloseHandle(AsHandle(pFile));
    pFile = nullptr;
}

bool WriteAll(void* pFile, const char* pBytes, std::size_t nBytes, std::uint64_t& nWritten, int& error)
{
    while (nBytes > 0) {
        const DWORD nPart = nBytes > (1u << 30) ? (1u << 30) : static_cast<DWORD>(nBytes);
        DWORD nDone = 0;
        if (!WriteFile(AsHandle(pFile), pBytes, nPart, &nDone, nullptr) || nDone == 0) {
            error = ErrnoOf(GetLastError());
            return false;
        }
        pBytes += nDone;
        nBytes -= nDone;
        nWritten += nDone;
    }
    return true;
}

std::wstring DirectoryOf(const std::wstring& path)
{
    const std::size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return std::wstring();
    return path.substr(0, slash + 1);  // with its separator, so "C:\" stays a root
}

std::wstring NameOf(const std::wstring& path)
{
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// The file a path finally names: links and junctions resolved; the path
// itself when it names nothing yet or cannot be resolved.
std::wstring FinalPathOf(const std::wstring& path, bool isLink, DWORD& nLinks)
{
    nLinks = 0;
    const HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return path;
    BY_HANDLE_FILE_INFORMATION information;
    if (GetFileInformationByHandle(handle, &information)) nLinks = information.nNumberOfLinks;
    if (!isLink) {
        CloseHandle(handle);
        return path;
    }
    std::wstring resolved(32768, L'\0');
    const DWORD n = GetFinalPathNameByHandleW(handle, &resolved[0], static_cast<DWORD>(resolved.size()), 0);
    CloseHandle(handle);
    if (n == 0 || n >= resolved.size()) return path;
    resolved.resize(n);
    return resolved;
}

#endif

} // namespace

std::string ReasonText(int error)
{
    // The common reasons in the words POSIX systems use, so messages read the
    // same on every platform.
    switch (error) {
    case 0: return std::string();
    case EACCES: return "Permission denied";
    case EPERM: return "Operation not permitted";
    case ENOSPC: return "No space left on device";
    case ENAMETOOLONG: return "File name too long";
    case EISDIR: return "Is a directory";
    case ENOENT: return "No such file or directory";
    case ENOTDIR: return "Not a directory";
    case EROFS: return "Read-only file system";
    case EEXIST: return "File exists";
    case ENOMEM: return "Cannot allocate memory";
    case EIO: return "Input/output error";
    case EBADF: return "Bad file descriptor";
#if defined(EDQUOT)
    case EDQUOT: return "Disk quota exceeded";
#endif
#if defined(ELOOP)
    case ELOOP: return "Too many levels of symbolic links";
#endif
#if defined(EFBIG)
    case EFBIG: return "File too large";
#endif
#if defined(EPIPE)
    case EPIPE: return "Broken pipe";
#endif
    default: return std::strerror(error);
    }
}

#if !defined(_WIN32)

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

bool VOutputFile::IsOpen() const noexcept { return mFile >= 0 || !mHandOffPath.empty(); }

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
            mFile = ::fcntl(stream, F_DUPFD_CLOEXEC, 3);
            if (mFile < 0) {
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
    mTargetPath = current;

    struct stat status;
    if (::stat(mTargetPath.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) {
            Fail(EISDIR);
            return false;
        }
        if (!S_ISREG(status.st_mode) || othersStream) {
            mMode = VMode::InPlace;
            // Opening a FIFO twice would give its reader an end of file between.
            if (mOptions.handOff) return true;
            // A device, FIFO or socket: its readers see the document as it is written.
            mFile = ::open(mTargetPath.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
            if (mFile < 0) {
                Fail(errno);
                return false;
            }
            mMode = VMode::InPlace;
            return true;
        }
        // Renaming over a file needs only the directory's permission: a file
        // its owner made read-only must refuse, as opening it for writing would.
        mTargetFile = ::open(mTargetPath.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
        if (mTargetFile < 0) {
            Fail(errno);
            return false;
        }
        mTargetExisted = true;
        mTargetMode = status.st_mode & 07777;
        mTargetOwner = status.st_uid;
        mTargetGroup = status.st_gid;
        mMode = status.st_nlink > 1 ? VMode::CopyInto : VMode::Replace;
    } else {
        mMode = VMode::Replace;
    }
    return CreateTemporary();
}

bool VOutputFile::CreateTemporary()
{
    const std::string directory = DirectoryOf(mTargetPath);
    const std::string name = NameOf(mTargetPath);
    // Some file systems take shorter names than 255 bytes.
    const long nSystemMax = ::pathconf(directory.c_str(), _PC_NAME_MAX);
    const std::size_t nNameMax =
        nSystemMax > 0 && static_cast<std::size_t>(nSystemMax) < kNameMax ? static_cast<std::size_t>(nSystemMax) : kNameMax;
    int error = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        mTemporaryPath = directory + "/" + TemporaryName<char>(name, IsUtf8Continuation, nNameMax);
        {
            // A signal between the file's creation and its listing would end
            // the process with the file left behind: it waits until both are done.
            const VDeferredSignals deferred;
            // Owner-only from the first byte: the target's mode comes at the end.
            mFile = ::open(mTemporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
            if (mFile >= 0) {
                mRegistrySlot = RegisterTemporary(mTemporaryPath.c_str());
                return true;
            }
            error = errno;
        }
        if (error != EEXIST) break;
    }
    mTemporaryPath.clear();
    if (mTargetFile >= 0 && (error == EACCES || error == EPERM)) {
        // No temporary file beside a file we may write: write the file itself.
        mFile = mTargetFile;
        mTargetFile = -1;
        mMode = VMode::InPlace;
        if (::ftruncate(mFile, 0) != 0) {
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
        const ssize_t n = ::pread(mFile, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Fail(errno);
            return false;
        }
        if (n == 0) break;
        for (ssize_t done = 0; done < n;) {
            const ssize_t m = ::pwrite(mTargetFile, buffer + done, static_cast<std::size_t>(n - done), at + done);
            if (m < 0 && errno == EINTR) continue;
            if (m <= 0) {
                Fail(m < 0 ? errno : EIO);
                return false;
            }
            done += m;
        }
        at += n;
    }
    if (::ftruncate(mTargetFile, at) != 0 || ::fsync(mTargetFile) != 0) {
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
        if (::fstat(mFile, &status) == 0 && S_ISREG(status.st_mode) && ::fsync(mFile) != 0 && errno != EINVAL) Fail(errno);
        if (::close(mFile) != 0 && errno != EINTR) Fail(errno);
        mFile = -1;
        return !mFailed;
    }
    if (::fsync(mFile) != 0) {
        Fail(errno);
        return false;
    }
    if (mMode == VMode::Replace) {
        if (mTargetExisted) {
            // The owner first: changing it clears set-id bits the mode then restores.
            struct stat made;
            if (::fstat(mFile, &made) == 0 && (made.st_uid != mTargetOwner || made.st_gid != mTargetGroup) &&
                ::fchown(mFile, mTargetOwner, mTargetGroup) != 0)
                (void)::fchown(mFile, static_cast<uid_t>(-1), mTargetGroup);
            ::fchmod(mFile, static_cast<mode_t>(mTargetMode));
            // After the mode, which would otherwise overwrite an ACL's mask.
            for (const VAttributeNotCopied& attribute : CopyExtendedAttributes(mTargetFile, mFile).notCopied)
                mWarnings.push_back(NotKeptMessage(attribute));
        } else {
            ::fchmod(mFile, NewFileMode());
        }
        if (::rename(mTemporaryPath.c_str(), mTargetPath.c_str()) == 0) {
            // The name is the document's now: no signal may remove it.
            UnregisterTemporary(mRegistrySlot);
            const int directory = ::open(DirectoryOf(mTargetPath).c_str(), O_RDONLY | O_CLOEXEC | O_DIRECTORY);
            if (directory >= 0) {
                (void)::fsync(directory);
                ::close(directory);
            }
            mTemporaryPath.clear();
            return true;
        }
        const int error = errno;
        // Written in place below, the file keeps its attributes itself.
        mWarnings.clear();
        // A sticky directory, or a file that is a mount point, cannot be
        // replaced, but may still be written.
        if (mTargetFile < 0 || (error != EPERM && error != EACCES && error != EBUSY && error != EXDEV)) {
            Fail(error);
            return false;
        }
    }
    // Reopened for reading: it was created write-only.
    const int reading = ::open(mTemporaryPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (reading < 0) {
        Fail(errno);
        return false;
    }
    ::close(mFile);
    mFile = reading;
    return CopyIntoTarget();
}

void VOutputFile::CloseAll() noexcept
{
    CloseDescriptor(mFile);
    CloseDescriptor(mTargetFile);
}

void VOutputFile::RemoveTemporary() noexcept
{
    if (!mTemporaryPath.empty()) ::unlink(mTemporaryPath.c_str());
    UnregisterTemporary(mRegistrySlot);
    mTemporaryPath.clear();
}

#else  // _WIN32

std::string NativePath(const wchar_t* pPath)
{
    // Only for messages; the file system takes the wide path itself.
    std::string out;
    if (!pPath) return out;
    const int n = WideCharToMultiByte(CP_UTF8, 0, pPath, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return out;
    out.resize(static_cast<std::size_t>(n));
    WideCharToMultiByte(CP_UTF8, 0, pPath, -1, &out[0], n, nullptr, nullptr);
    out.resize(static_cast<std::size_t>(n - 1));
    return out;
}

bool PathExists(const wchar_t* pPath)
{
    if (!pPath || !*pPath) return false;
    DWORD attributes;
    return StatusOf(pPath, attributes);
}

bool IsExistingDirectory(const wchar_t* pPath)
{
    if (!pPath || !*pPath) return false;
    DWORD attributes;
    return StatusOf(pPath, attributes) && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void MakeDirectory(const wchar_t* pPath)
{
    if (!pPath || !*pPath) return;
    CreateDirectoryW(pPath, nullptr);
}

bool MakePrivateDirectory(const wchar_t* pPath)
{
    // The user's temporary directory is private to the user already.
    return pPath && *pPath && CreateDirectoryW(pPath, nullptr) != 0;
}

bool RemoveFile(const wchar_t* pPath)
{
    return pPath && *pPath && DeleteFileW(pPath) != 0;
}

void RemoveTemporaryFilesNow() noexcept {}

VDeferredSignals::VDeferredSignals() noexcept : mPrevious{} {}

VDeferredSignals::~VDeferredSignals() = default;

bool VOutputFile::IsOpen() const noexcept { return mFile != nullptr || !mHandOffPath.empty(); }

bool VOutputFile::OpenTarget(const wchar_t* pPath)
{
    // A temporary file within the limit would be made, and only the rename
    // would find the name too long: refuse it before.
    if (NameOf(pPath).size() > kNameMax) {
        Fail(ENAMETOOLONG);
        return false;
    }
    DWORD attributes;
    const bool exists = StatusOf(pPath, attributes);
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        Fail(EISDIR);
        return false;
    }
    if ((exists && (attributes & FILE_ATTRIBUTE_DEVICE) != 0) || IsDeviceName(pPath)) {
        mMode = VMode::InPlace;
        if (mOptions.handOff) return true;
        const HANDLE handle = CreateFileW(pPath, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            Fail(ErrnoOf(GetLastError()));
            return false;
        }
        mFile = handle;
        mMode = VMode::InPlace;
        return true;
    }
    DWORD nLinks = 0;
    mTargetPath = exists ? FinalPathOf(pPath, (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0, nLinks)
                         : std::wstring(pPath);
    if (exists) {
        // Opened for writing now, so a read-only file refuses before the work.
        const HANDLE handle = CreateFileW(mTargetPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            Fail(ErrnoOf(GetLastError()));
            return false;
        }
        mTargetFile = handle;
    }
    mMode = nLinks > 1 ? VMode::CopyInto : VMode::Replace;
    return CreateTemporary();
}

bool VOutputFile::CreateTemporary()
{
    const std::wstring directory = DirectoryOf(mTargetPath);
    const std::wstring name = NameOf(mTargetPath);
    DWORD error = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        mTemporaryPath = directory + TemporaryName<wchar_t>(name, IsUtf16Continuation);
        // Not inherited by child processes; others may read it, as the target.
        const HANDLE handle = CreateFileW(mTemporaryPath.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                          nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            mFile = handle;
            return true;
        }
        error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
    }
    mTemporaryPath.clear();
    if (mTargetFile && error == ERROR_ACCESS_DENIED) {
        mFile = mTargetFile;
        mTargetFile = nullptr;
        mMode = VMode::InPlace;
        if (!SetEndOfFile(AsHandle(mFile))) {
            Fail(ErrnoOf(GetLastError()));
            return false;
        }
        return true;
    }
    Fail(ErrnoOf(error));
    return false;
}

bool VOutputFile::CopyIntoTarget()
{
    LARGE_INTEGER start;
    start.QuadPart = 0;
    if (!SetFilePointerEx(AsHandle(mFile), start, nullptr, FILE_BEGIN) ||
        !SetFilePointerEx(AsHandle(mTargetFile), start, nullptr, FILE_BEGIN)) {
        Fail(ErrnoOf(GetLastError()));
        return false;
    }
    char buffer[64 * 1024];
    std::uint64_t nCopied = 0;
    for (;;) {
        DWORD n = 0;
        if (!ReadFile(AsHandle(mFile), buffer, sizeof buffer, &n, nullptr)) {
            Fail(ErrnoOf(GetLastError()));
            return false;
        }
        if (n == 0) break;
        int error = 0;
        if (!WriteAll(mTargetFile, buffer, n, nCopied, error)) {
            Fail(error);
            return false;
        }
    }
    if (!SetEndOfFile(AsHandle(mTargetFile)) || !FlushFileBuffers(AsHandle(mTargetFile))) {
        Fail(ErrnoOf(GetLastError()));
        return false;
    }
    return true;
}

bool VOutputFile::PutInPlace()
{
    if (mMode == VMode::InPlace) {
        FlushFileBuffers(AsHandle(mFile));  // fails harmlessly on consoles and pipes
        CloseFile(mFile);
        return !mFailed;
    }
    if (!FlushFileBuffers(AsHandle(mFile))) {
        Fail(ErrnoOf(GetLastError()));
        return false;
    }
    if (mMode == VMode::Replace) {
        // The open handle of the target would stop the rename.
        CloseFile(mTargetFile);
        CloseFile(mFile);
        if (MoveFileExW(mTemporaryPath.c_str(), mTargetPath.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            mTemporaryPath.clear();
            return true;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_ACCESS_DENIED || !PathExists(mTargetPath.c_str())) {
            Fail(ErrnoOf(error));
            return false;
        }
        mFile = CreateFileW(mTemporaryPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
        mTargetFile = CreateFileW(mTargetPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (mFile == INVALID_HANDLE_VALUE) mFile = nullptr;
        if (mTargetFile == INVALID_HANDLE_VALUE) mTargetFile = nullptr;
        if (!mFile || !mTargetFile) {
            Fail(ErrnoOf(error));
            return false;
        }
    }
    return CopyIntoTarget();
}

void VOutputFile::CloseAll() noexcept
{
    CloseFile(mFile);
    CloseFile(mTargetFile);
}

void VOutputFile::RemoveTemporary() noexcept
{
    if (!mTemporaryPath.empty()) DeleteFileW(mTemporaryPath.c_str());
    mTemporaryPath.clear();
}

#endif

// Each platform's WriteAll takes its own kind of handle.
bool VOutputFile::WriteOut(const char* pBytes, std::size_t nBytes)
{
    int error = 0;
    if (!WriteAll(mFile, pBytes, nBytes, mBytesWritten, error)) Fail(error);
    return !mFailed;
}

VOutputFile::~VOutputFile()
{
    Discard();
    GiveBackChunk(mpChunk);
}

bool VOutputFile::Open(const wchar_t* pPath) { return Open(pPath, VOptions()); }

bool VOutputFile::Open(const wchar_t* pPath, const VOptions& options)
{
    Discard();
    mOptions = options;
    mFailed = false;
    mError = 0;
    mBytesWritten = 0;
    mWarnings.clear();
    mMode = VMode::None;
    if (!pPath || !*pPath) {
        Fail(ENOENT);
        return false;
    }
    if (!OpenTarget(pPath)) {
        Discard();
        return false;
    }
    if (mOptions.handOff) {
#if !defined(_WIN32)
        // Only a temporary file is handed off; a target written in place is
        // written by the other writer itself.
        if (mMode == VMode::InPlace) {
            CloseAll();
            return true;
        }
        const std::string descriptorPath = "/dev/fd/" + std::to_string(mFile);
        struct stat named;
        struct stat open;
        if (::stat(descriptorPath.c_str(), &named) == 0 && ::fstat(mFile, &open) == 0 && named.st_ino == open.st_ino &&
            named.st_dev == open.st_dev)
            mHandOffPath.assign(descriptorPath.begin(), descriptorPath.end());
        else
            Discard();
#else
        Discard();
#endif
        return true;
    }
    TakeChunk(mpChunk);
    mChunkSize = 0;
    return true;
}

bool VOutputFile::Write(const char* pBytes, std::size_t nBytes)
{
    if (!IsOpen() || mFailed) return false;
    if (!mOptions.expandLineFeeds) return WriteAsIs(pBytes, nBytes);
    const char* p = pBytes;
    const char* const pEnd = pBytes + nBytes;
    while (p < pEnd) {
        // Copy up to the next LF or as much as fits, whichever comes first;
        // an LF goes out as CR LF and needs two bytes of room.
        if (kChunkBytes - mChunkSize < 2 && !FlushChunk()) return false;
        const std::size_t nRoom = kChunkBytes - mChunkSize - 1;
        const std::size_t nLeft = static_cast<std::size_t>(pEnd - p);
        const std::size_t nScan = nLeft < nRoom ? nLeft : nRoom;
        const char* pLineFeed = static_cast<const char*>(std::memchr(p, '\n', nScan));
        const std::size_t nRun = pLineFeed ? static_cast<std::size_t>(pLineFeed - p) : nScan;
        char* pOut = mpChunk.get() + mChunkSize;
        std::memcpy(pOut, p, nRun);
        mChunkSize += nRun;
        p += nRun;
        if (pLineFeed) {
            pOut[nRun] = '\r';
            pOut[nRun + 1] = '\n';
            mChunkSize += 2;
            ++p;
        }
    }
    return !mFailed;
}

bool VOutputFile::WriteAsIs(const char* pBytes, std::size_t nBytes)
{
    if (!IsOpen() || mFailed) return false;
    if (kChunkBytes - mChunkSize < nBytes && !FlushChunk()) return false;
    if (nBytes >= kChunkBytes) return WriteOut(pBytes, nBytes);
    std::memcpy(mpChunk.get() + mChunkSize, pBytes, nBytes);
    mChunkSize += nBytes;
    return true;
}

bool VOutputFile::FlushChunk()
{
    const std::size_t nBytes = mChunkSize;
    mChunkSize = 0;
    if (nBytes != 0 && !mFailed) WriteOut(mpChunk.get(), nBytes);
    return !mFailed;
}

bool VOutputFile::Commit()
{
    if (mOptions.handOff && mHandOffPath.empty()) return !mFailed;  // written in place by the other writer
    if (mMode == VMode::None) return false;
    FlushChunk();
    const bool ok = !mFailed && PutInPlace();
    Discard();
    return ok;
}

void VOutputFile::Fail(int error) noexcept
{
    if (!mFailed || mError == 0) mError = error;
    mFailed = true;
}

std::string VOutputFile::FailureReason() const
{
    if (!mFailed) return std::string();
    return mError != 0 ? ReasonText(mError) : std::string("unknown error");
}

void VOutputFile::Discard() noexcept
{
    CloseAll();
    RemoveTemporary();
    mHandOffPath.clear();
    mChunkSize = 0;
    mMode = VMode::None;
}

} // namespace NOs
} // namespace NRoMDX30Writer
