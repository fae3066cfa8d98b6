#include "driver/OsFileSystem.h"

#include "textout/TextConv.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>

#if defined(_WIN32)
#  define WIN32_LEAN_AND_MEAN
#  include <windows.h>
#  include <io.h>
#else
#  include <fcntl.h>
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

#if defined(_WIN32)

// The file is a text-mode stream, which writes each LF as CR LF itself.
constexpr bool kStreamWritesCarriageReturns = true;

bool StatusOf(const wchar_t* pPath, DWORD& attributes)
{
    attributes = GetFileAttributesW(pPath);
    return attributes != INVALID_FILE_ATTRIBUTES;
}

#else

constexpr bool kStreamWritesCarriageReturns = false;

// Paths reach the file system as UTF-8 with "\\" read as a separator, so one
// path text names the same file on every platform.
std::string NativePath(const wchar_t* pPath)
{
    std::wstring path(pPath);
    for (wchar_t& c : path)
        if (c == L'\\') c = L'/';
    return NOrvaneUtil::NTextConv::ToUtf8(path.data(), path.data() + path.size());
}

#endif

std::FILE* OpenForWriting(const std::wstring& path, bool exclusive)
{
#if defined(_WIN32)
    // CreateFileW rather than _wfopen: the system's C runtime knows no "x"
    // mode, and others may read and write the file while it is open.
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      exclusive ? CREATE_NEW : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_TEXT);
    if (descriptor == -1) {
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* pFile = _fdopen(descriptor, "w");
    if (!pFile) _close(descriptor);
    return pFile;
#else
    return std::fopen(NativePath(path.c_str()).c_str(), exclusive ? "wbx" : "wb");
#endif
}

bool ReplaceFile(const std::wstring& from, const std::wstring& to)
{
#if defined(_WIN32)
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    const std::string target = NativePath(to.c_str());
    struct stat existing;
    const bool hadFile = ::stat(target.c_str(), &existing) == 0;
    const std::string source = NativePath(from.c_str());
    // A replaced file keeps its permissions.
    if (hadFile) ::chmod(source.c_str(), existing.st_mode & 07777);
    return std::rename(source.c_str(), target.c_str()) == 0;
#endif
}

// True for a path that names nothing yet, or an existing regular file.
bool IsRegularOrAbsent(const wchar_t* pPath)
{
#if defined(_WIN32)
    DWORD attributes;
    if (!StatusOf(pPath, attributes)) return true;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && (attributes & FILE_ATTRIBUTE_DEVICE) == 0;
#else
    struct stat status;
    if (::stat(NativePath(pPath).c_str(), &status) != 0) return true;
    return S_ISREG(status.st_mode);
#endif
}

// Whether an existing file may be opened for writing, tried without changing it.
bool IsWritableFile(const wchar_t* pPath)
{
#if defined(_WIN32)
    return _waccess(pPath, 2) == 0;
#else
    const int descriptor = ::open(NativePath(pPath).c_str(), O_WRONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    ::close(descriptor);
    return true;
#endif
}

} // namespace

bool PathExists(const wchar_t* pPath)
{
    if (!pPath || !*pPath) return false;
#if defined(_WIN32)
    DWORD attributes;
    return StatusOf(pPath, attributes);
#else
    struct stat status;
    return ::stat(NativePath(pPath).c_str(), &status) == 0;
#endif
}

bool IsExistingDirectory(const wchar_t* pPath)
{
    if (!pPath || !*pPath) return false;
#if defined(_WIN32)
    DWORD attributes;
    return StatusOf(pPath, attributes) && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
#else
    struct stat status;
    return ::stat(NativePath(pPath).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
#endif
}

void MakeDirectory(const wchar_t* pPath)
{
    if (!pPath || !*pPath) return;
#if defined(_WIN32)
    CreateDirectoryW(pPath, nullptr);
#else
    ::mkdir(NativePath(pPath).c_str(), 0777);
#endif
}

VOutputFile::~VOutputFile() { Discard(); }

bool VOutputFile::Open(const wchar_t* pPath)
{
    Discard();
    mFailed = false;
    mError = 0;
    mBytesWritten = 0;
    if (!pPath || !*pPath) {
        Fail(ENOENT);
        return false;
    }
    if (IsExistingDirectory(pPath)) {
        Fail(EISDIR);
        return false;
    }
    mTargetPath = pPath;
    mInPlace = !IsRegularOrAbsent(pPath);
    // Renaming over a file needs only the directory's permission: a file its
    // owner made read-only must refuse, as opening it for writing would.
    errno = 0;
    if (!mInPlace && PathExists(pPath) && !IsWritableFile(pPath)) {
        Fail(errno ? errno : EACCES);
        return false;
    }
    if (mInPlace) {
        mpFile = OpenForWriting(mTargetPath, false);
        if (!mpFile) Fail(errno);
    } else {
        // The temporary file must not reveal a partial document, nor replace
        // anybody else's: a fresh name beside the target, created exclusively.
        static std::atomic<unsigned> counter{0};
        for (int attempt = 0; attempt < 100 && !mpFile; ++attempt) {
            mTemporaryPath = mTargetPath + L".tmp" + std::to_wstring(
#if defined(_WIN32)
                GetCurrentProcessId()
#else
                static_cast<unsigned long>(::getpid())
#endif
            ) + L"." + std::to_wstring(counter++);
#if !defined(_WIN32)
            mTemporaryNativePath = NativePath(mTemporaryPath.c_str());
#endif
            mpFile = OpenForWriting(mTemporaryPath, true);
            const int error = errno;
            if (!mpFile && PathExists(mTemporaryPath.c_str())) continue;
            if (!mpFile) {
                Fail(error);
                break;
            }
        }
        if (!mpFile) {
            mTemporaryPath.clear();
            mTemporaryNativePath.clear();
        }
    }
    if (mpFile) {
        mChunk.resize(kChunkBytes);
        mChunkSize = 0;
    }
    return mpFile != nullptr;
}

bool VOutputFile::Write(const char* pBytes, std::size_t nBytes)
{
    if (!mpFile) return false;
    const char* p = pBytes;
    const char* const pEnd = pBytes + nBytes;
    while (p < pEnd) {
        // Copy up to the next LF or as much as fits, whichever comes first;
        // an LF goes out as CR LF and needs two bytes of room (a Windows
        // text-mode stream adds the CR itself).
        if (kChunkBytes - mChunkSize < 2 && !FlushChunk()) return false;
        const std::size_t nRoom = kChunkBytes - mChunkSize - 1;
        const std::size_t nLeft = static_cast<std::size_t>(pEnd - p);
        const std::size_t nScan = nLeft < nRoom ? nLeft : nRoom;
        const char* pLineFeed = static_cast<const char*>(std::memchr(p, '\n', nScan));
        const std::size_t nRun = pLineFeed ? static_cast<std::size_t>(pLineFeed - p) : nScan;
        char* pOut = mChunk.data() + mChunkSize;
        std::memcpy(pOut, p, nRun);
        mChunkSize += nRun;
        p += nRun;
        if (pLineFeed) {
            std::size_t nEnd = nRun;
            if (!kStreamWritesCarriageReturns) pOut[nEnd++] = '\r';
            pOut[nEnd++] = '\n';
            mChunkSize += nEnd - nRun;
            ++p;
        }
    }
    return !mFailed;
}

bool VOutputFile::FlushChunk()
{
    if (mChunkSize != 0) {
        errno = 0;
        const std::size_t nWritten = std::fwrite(mChunk.data(), 1, mChunkSize, mpFile);
        mBytesWritten += nWritten;
        if (nWritten != mChunkSize) Fail(errno);
    }
    mChunkSize = 0;
    return !mFailed;
}

bool VOutputFile::Commit()
{
    if (!mpFile) return false;
    FlushChunk();
    if (std::fflush(mpFile) != 0) Fail(errno);
    if (std::fclose(mpFile) != 0) Fail(errno);
    mpFile = nullptr;
    if (!mInPlace) {
        if (!mFailed && !ReplaceFile(mTemporaryPath, mTargetPath)) Fail(errno);
        if (mFailed) RemoveTemporary();
        mTemporaryPath.clear();
        mTemporaryNativePath.clear();
    }
    return !mFailed;
}

void VOutputFile::Fail(int error) noexcept
{
    if (!mFailed || mError == 0) mError = error;
    mFailed = true;
}

std::string VOutputFile::FailureReason() const
{
    if (!mFailed) return std::string();
    return mError != 0 ? std::string(std::strerror(mError)) : std::string("unknown error");
}

void VOutputFile::Discard() noexcept
{
    if (mpFile) {
        std::fclose(mpFile);
        mpFile = nullptr;
    }
    if (!mTemporaryPath.empty()) {
        RemoveTemporary();
        mTemporaryPath.clear();
        mTemporaryNativePath.clear();
    }
    mChunkSize = 0;
}

void VOutputFile::RemoveTemporary() noexcept
{
#if defined(_WIN32)
    DeleteFileW(mTemporaryPath.c_str());
#else
    ::unlink(mTemporaryNativePath.c_str());
#endif
}

} // namespace NOs
} // namespace NRoMDX30Writer
