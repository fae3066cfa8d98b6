#include "os/OsFileSystem.h"
#include "os/OsCallsWindows.h"
#include "os/OsInternal.h"

#include <cerrno>
#include <cwctype>
#include <io.h>
#include <string>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace NRoMDX30Writer {
namespace NOs {

namespace NInternal {

std::uint32_t ProcessId() noexcept { return static_cast<std::uint32_t>(GetCurrentProcessId()); }

} // namespace NInternal

namespace {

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
    attributes = NSystem::Attributes(pPath);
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
    return name.size() == 4 && (name.compare(0, 3, L"COM") == 0 || name.compare(0, 3, L"LPT") == 0) &&
           name[3] >= L'1' && name[3] <= L'9';
}

void CloseFile(void*& pFile) noexcept
{
    if (pFile) NSystem::Close(AsHandle(pFile));
    pFile = nullptr;
}

bool WriteAll(void* pFile, const char* pBytes, std::size_t nBytes, std::uint64_t& nWritten, int& error)
{
    while (nBytes > 0) {
        const DWORD nPart = nBytes > (1u << 30) ? (1u << 30) : static_cast<DWORD>(nBytes);
        DWORD nDone = 0;
        if (!NSystem::Write(AsHandle(pFile), pBytes, nPart, &nDone) || nDone == 0) {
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
    return path.substr(0, slash + 1); // with its separator, so "C:\" stays a root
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
    const HANDLE handle = NSystem::Open(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (handle == INVALID_HANDLE_VALUE) return path;
    BY_HANDLE_FILE_INFORMATION information;
    if (GetFileInformationByHandle(handle, &information)) nLinks = information.nNumberOfLinks;
    if (!isLink) {
        NSystem::Close(handle);
        return path;
    }
    std::wstring resolved(32768, L'\0');
    const DWORD n = GetFinalPathNameByHandleW(handle, &resolved[0], static_cast<DWORD>(resolved.size()), 0);
    NSystem::Close(handle);
    if (n == 0 || n >= resolved.size()) return path;
    resolved.resize(n);
    return resolved;
}

} // namespace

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

int MakeDirectory(const wchar_t* pPath)
{
    if (!pPath || !*pPath) return ENOENT;
    if (NSystem::MakeDirectory(pPath)) return 0;
    const DWORD error = GetLastError();
    return error == ERROR_ALREADY_EXISTS ? 0 : ErrnoOf(error);
}

bool MakePrivateDirectory(const wchar_t* pPath)
{
    // The user's temporary directory is private to the user already.
    return pPath && *pPath && NSystem::MakeDirectory(pPath) != 0;
}

bool RemoveFile(const wchar_t* pPath) { return pPath && *pPath && DeleteFileW(pPath) != 0; }

const std::size_t kMaxPathLength = 260;

// A rename here is written through to the disk by itself (MOVEFILE_WRITE_THROUGH).
bool SyncDirectory(const wchar_t*) { return true; }

void WatchTemporaryFiles(VTemporaryFileWatch) noexcept {}

void RemoveTemporaryFilesNow() noexcept {}

VDeferredSignals::VDeferredSignals() noexcept : mPrevious{} {}

VDeferredSignals::~VDeferredSignals() = default;

struct VOutputFile::VNative {
    void* file = nullptr;       // HANDLE of what is written
    void* targetFile = nullptr; // HANDLE of the target, kept for writing in place
    std::wstring targetPath; // the final target
    std::wstring temporaryPath;
    std::string temporaryPathUtf8;
};

void VOutputFile::VNativeDeleter::operator()(VNative* pNative) const noexcept { delete pNative; }

VOutputFile::VOutputFile() : mpNative(new VNative) {}

bool VOutputFile::HasHandle() const noexcept { return mpNative->file != nullptr; }

// Only POSIX workers name their temporary file to a parent.
const std::string& VOutputFile::TemporaryPath() const noexcept { return mpNative->temporaryPathUtf8; }

bool VOutputFile::WriteNative(const char* pBytes, std::size_t nBytes)
{
    int error = 0;
    if (!WriteAll(mpNative->file, pBytes, nBytes, mBytesWritten, error)) Fail(error);
    return !mFailed;
}

bool VOutputFile::OpenTargetDescriptor(int descriptor)
{
    mMode = VMode::InPlace;
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    HANDLE copy = nullptr;
    if (handle == INVALID_HANDLE_VALUE ||
        !DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
        Fail(EBADF);
        return false;
    }
    mpNative->file = copy;
    return true;
}

bool VOutputFile::OpenTarget(const wchar_t* pPath)
{
    // A temporary file within the limit would be made, and only the rename
    // would find the name too long: refuse it before.
    if (NameOf(pPath).size() > NInternal::kNameMax) {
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
        const HANDLE handle = NSystem::Open(pPath, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                                            FILE_ATTRIBUTE_NORMAL);
        if (handle == INVALID_HANDLE_VALUE) {
            Fail(ErrnoOf(GetLastError()));
            return false;
        }
        mpNative->file = handle;
        mMode = VMode::InPlace;
        return true;
    }
    DWORD nLinks = 0;
    mpNative->targetPath =
        exists ? FinalPathOf(pPath, (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0, nLinks) : std::wstring(pPath);
    if (exists) {
        // Opened for writing now, so a read-only file refuses before the work.
        // Read too where we may: an in-place write keeps a copy of the old content.
        HANDLE handle = NSystem::Open(mpNative->targetPath.c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
        if (handle == INVALID_HANDLE_VALUE)
            handle = NSystem::Open(mpNative->targetPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
        if (handle == INVALID_HANDLE_VALUE) {
            Fail(ErrnoOf(GetLastError()));
            return false;
        }
        mpNative->targetFile = handle;
    }
    mMode = nLinks > 1 ? VMode::CopyInto : VMode::Replace;
    return CreateTemporary();
}

namespace {

// A new file "." + name + "." + 8 hex digits + suffix in `directory` (which
// ends in its separator), made exclusively; 0 or the errno of the failure.
int MakeScratchFile(const std::wstring& directory, const std::wstring& name, const char* pSuffix, std::wstring& path,
                    void*& pFile)
{
    DWORD error = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = directory + NInternal::TemporaryName(name, NInternal::kNameMax, pSuffix);
        // Not inherited by child processes; others may read it, as the target.
        const HANDLE handle = NSystem::Open(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, CREATE_NEW,
                                            FILE_ATTRIBUTE_NORMAL);
        if (handle != INVALID_HANDLE_VALUE) {
            pFile = handle;
            return 0;
        }
        error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
    }
    path.clear();
    return ErrnoOf(error);
}

std::wstring SystemTemporaryDirectory()
{
    wchar_t buffer[MAX_PATH + 1];
    const DWORD n = GetTempPathW(MAX_PATH + 1, buffer);
    return n > 0 && n <= MAX_PATH ? std::wstring(buffer, n) : std::wstring();
}

// nBytes from the start of `from` (or memory at pFrom) to the start of `to`.
int CopyBytes(void* pFrom, const char* pFromMemory, void* pTo, std::uint64_t nBytes)
{
    LARGE_INTEGER start;
    start.QuadPart = 0;
    if ((!pFromMemory && !SetFilePointerEx(AsHandle(pFrom), start, nullptr, FILE_BEGIN)) ||
        !SetFilePointerEx(AsHandle(pTo), start, nullptr, FILE_BEGIN))
        return ErrnoOf(GetLastError());
    char buffer[64 * 1024];
    std::uint64_t nCopied = 0;
    while (nCopied < nBytes) {
        const DWORD nWant = nBytes - nCopied < sizeof buffer ? static_cast<DWORD>(nBytes - nCopied) : sizeof buffer;
        const char* pPiece = pFromMemory ? pFromMemory + nCopied : buffer;
        DWORD n = nWant;
        if (!pFromMemory) {
            if (!NSystem::Read(AsHandle(pFrom), buffer, nWant, &n)) return ErrnoOf(GetLastError());
            if (n == 0) return EIO;
        }
        int error = 0;
        std::uint64_t nDone = 0;
        if (!WriteAll(pTo, pPiece, n, nDone, error)) return error;
        nCopied += n;
    }
    return 0;
}

int CutAt(void* pFile, std::uint64_t nBytes)
{
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(nBytes);
    if (!SetFilePointerEx(AsHandle(pFile), at, nullptr, FILE_BEGIN) || !NSystem::Truncate(AsHandle(pFile)) ||
        !NSystem::Sync(AsHandle(pFile)))
        return ErrnoOf(GetLastError());
    return 0;
}

std::uint64_t SizeOf(void* pFile)
{
    LARGE_INTEGER size;
    return GetFileSizeEx(AsHandle(pFile), &size) ? static_cast<std::uint64_t>(size.QuadPart) : 0;
}

} // namespace

bool VOutputFile::CreateTemporary()
{
    const std::wstring name = NameOf(mpNative->targetPath);
    const int error =
        MakeScratchFile(DirectoryOf(mpNative->targetPath), name, ".tmp", mpNative->temporaryPath, mpNative->file);
    if (error == 0) return true;
    if (!mpNative->targetFile || error != EACCES) {
        Fail(error);
        return false;
    }
    // No temporary file beside a file we may write: the new document is made
    // whole elsewhere first and copied in only when it is complete.
    mMode = VMode::CopyInto;
    if (MakeScratchFile(SystemTemporaryDirectory(), name, ".tmp", mpNative->temporaryPath, mpNative->file) == 0)
        return true;
    mInMemory = true;
    return true;
}

// As on POSIX: the old content is kept beside the target until the new one is
// in it, and put back should the copy fail.
bool VOutputFile::CopyIntoTarget()
{
    void* const pTarget = mpNative->targetFile;
    // Every byte of the new content went through WriteOut.
    const std::uint64_t nNew = mBytesWritten;
    const std::uint64_t nOld = SizeOf(pTarget);
    std::wstring backupPath;
    void* pBackup = nullptr;
    if (nOld > 0) {
        const std::wstring name = NameOf(mpNative->targetPath);
        int error = MakeScratchFile(DirectoryOf(mpNative->targetPath), name, ".old", backupPath, pBackup);
        if (error == EACCES) error = MakeScratchFile(SystemTemporaryDirectory(), name, ".old", backupPath, pBackup);
        if (error == 0) error = CopyBytes(pTarget, nullptr, pBackup, nOld);
        if (error == 0 && !NSystem::Sync(AsHandle(pBackup))) error = ErrnoOf(GetLastError());
        if (error != 0) {
            CloseFile(pBackup);
            if (!backupPath.empty()) DeleteFileW(backupPath.c_str());
            Fail(error);
            return false;
        }
    }
    int error = CopyBytes(mpNative->file, mInMemory ? mMemory.data() : nullptr, pTarget, nNew);
    if (error == 0) error = CutAt(pTarget, nNew);
    if (error == 0) {
        CloseFile(pBackup);
        if (!backupPath.empty()) DeleteFileW(backupPath.c_str());
        return true;
    }
    Fail(error);
    if (pBackup) {
        int restored = CopyBytes(pBackup, nullptr, pTarget, nOld);
        if (restored == 0) restored = CutAt(pTarget, nOld);
        CloseFile(pBackup);
        if (restored == 0)
            DeleteFileW(backupPath.c_str());
        else
            mKeptCopy = NativePath(backupPath.c_str());
    }
    return false;
}

bool VOutputFile::PutInPlace()
{
    if (mMode == VMode::InPlace) {
        NSystem::Sync(AsHandle(mpNative->file)); // fails harmlessly on consoles and pipes
        CloseFile(mpNative->file);
        return !mFailed;
    }
    if (mInMemory) return CopyIntoTarget();
    if (mOptions.syncFile && !NSystem::Sync(AsHandle(mpNative->file))) {
        Fail(ErrnoOf(GetLastError()));
        return false;
    }
    if (mMode == VMode::Replace) {
        // The open handle of the target would stop the rename.
        CloseFile(mpNative->targetFile);
        CloseFile(mpNative->file);
        if (NSystem::Rename(mpNative->temporaryPath.c_str(), mpNative->targetPath.c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            mpNative->temporaryPath.clear();
            return true;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_ACCESS_DENIED || !PathExists(mpNative->targetPath.c_str())) {
            Fail(ErrnoOf(error));
            return false;
        }
        mpNative->file = NSystem::Open(mpNative->temporaryPath.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL);
        mpNative->targetFile = NSystem::Open(mpNative->targetPath.c_str(), GENERIC_READ | GENERIC_WRITE,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
        if (mpNative->file == INVALID_HANDLE_VALUE) mpNative->file = nullptr;
        if (mpNative->targetFile == INVALID_HANDLE_VALUE) mpNative->targetFile = nullptr;
        if (!mpNative->file || !mpNative->targetFile) {
            Fail(ErrnoOf(error));
            return false;
        }
    }
    return CopyIntoTarget();
}

void VOutputFile::CloseAll() noexcept
{
    CloseFile(mpNative->file);
    CloseFile(mpNative->targetFile);
}

void VOutputFile::RemoveTemporary() noexcept
{
    if (!mpNative->temporaryPath.empty()) DeleteFileW(mpNative->temporaryPath.c_str());
    mpNative->temporaryPath.clear();
}

} // namespace NOs
} // namespace NRoMDX30Writer
