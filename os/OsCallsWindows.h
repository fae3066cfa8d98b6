#pragma once
// The Windows calls of the output file, each through the fault seam
// (OsFaults.h): a call the seam fails is not made and answers as the system
// would, with the Windows error of the chosen errno. Outside the test build
// each is the bare call. Not seen outside os/.
#include "os/OsFaults.h"

#include <cerrno>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace NRoMDX30Writer {
namespace NOs {
namespace NSystem {

// The Windows error that says what an errno says.
inline DWORD WindowsErrorOf(int error)
{
    switch (error) {
    case EACCES: return ERROR_ACCESS_DENIED;
    case ENOSPC: return ERROR_DISK_FULL;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    default: return ERROR_GEN_FAILURE;
    }
}

// Whether the seam fails this call; the thread's last error then says why.
inline bool Failed(NFault::VCall kind)
{
    const int error = NFault::Hit(kind);
    if (error == 0) return false;
    SetLastError(WindowsErrorOf(error));
    return true;
}

inline HANDLE Open(const wchar_t* pPath, DWORD access, DWORD share, DWORD disposition, DWORD flags)
{
    if (Failed(NFault::VCall::Open)) return INVALID_HANDLE_VALUE;
    return CreateFileW(pPath, access, share, nullptr, disposition, flags, nullptr);
}

inline BOOL Write(HANDLE file, const void* pBytes, DWORD nBytes, DWORD* pnDone)
{
    if (Failed(NFault::VCall::Write)) return FALSE;
    return WriteFile(file, pBytes, nBytes, pnDone, nullptr);
}

inline BOOL Read(HANDLE file, void* pBytes, DWORD nBytes, DWORD* pnDone)
{
    if (Failed(NFault::VCall::Read)) return FALSE;
    return ReadFile(file, pBytes, nBytes, pnDone, nullptr);
}

inline BOOL Sync(HANDLE file)
{
    if (Failed(NFault::VCall::Sync)) return FALSE;
    return FlushFileBuffers(file);
}

inline BOOL Rename(const wchar_t* pFrom, const wchar_t* pTo, DWORD flags)
{
    if (Failed(NFault::VCall::Rename)) return FALSE;
    return MoveFileExW(pFrom, pTo, flags);
}

inline BOOL Truncate(HANDLE file)
{
    if (Failed(NFault::VCall::Truncate)) return FALSE;
    return SetEndOfFile(file);
}

inline DWORD Attributes(const wchar_t* pPath)
{
    if (Failed(NFault::VCall::Status)) return INVALID_FILE_ATTRIBUTES;
    return GetFileAttributesW(pPath);
}

inline BOOL MakeDirectory(const wchar_t* pPath)
{
    if (Failed(NFault::VCall::MakeDirectory)) return FALSE;
    return CreateDirectoryW(pPath, nullptr);
}

// The handle is closed whatever the seam answers.
inline BOOL Close(HANDLE file)
{
    const int error = NFault::Hit(NFault::VCall::Close);
    const BOOL closed = CloseHandle(file);
    if (error == 0) return closed;
    SetLastError(WindowsErrorOf(error));
    return FALSE;
}

} // namespace NSystem
} // namespace NOs
} // namespace NRoMDX30Writer
