#pragma once
// The POSIX calls of the OS layer, each through the fault seam (OsFaults.h):
// a call the seam fails is not made and answers -1 with the chosen errno,
// as the system would. Outside the test build each is the bare call. A call
// a signal interrupts (EINTR: a handler installed without SA_RESTART, a
// network or FUSE file system) is made again, close aside. Not seen outside
// os/.
#include "os/OsFaults.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#if defined(__linux__)
#  include <sys/xattr.h>
#endif

namespace NRoMDX30Writer {
namespace NOs {
namespace NSystem {

// The call, made again while a signal interrupts it; -1 with errno set
// where it fails (or the seam fails it).
template <class Call>
inline auto Through(NFault::VCall kind, Call call) -> decltype(call())
{
    for (;;) {
        decltype(call()) result = -1;
        if (const int error = NFault::Hit(kind))
            errno = error;
        else
            result = call();
        if (result >= 0 || errno != EINTR) return result;
    }
}

inline int Open(const char* pPath, int flags, mode_t mode = 0)
{
    return Through(NFault::VCall::Open, [=] { return ::open(pPath, flags, mode); });
}

inline ssize_t Write(int file, const void* pBytes, std::size_t nBytes)
{
    return Through(NFault::VCall::Write, [=] { return ::write(file, pBytes, nBytes); });
}

inline ssize_t PWrite(int file, const void* pBytes, std::size_t nBytes, off_t at)
{
    return Through(NFault::VCall::Write, [=] { return ::pwrite(file, pBytes, nBytes, at); });
}

inline ssize_t PRead(int file, void* pBytes, std::size_t nBytes, off_t at)
{
    return Through(NFault::VCall::Read, [=] { return ::pread(file, pBytes, nBytes, at); });
}

inline int Sync(int file)
{
    return Through(NFault::VCall::Sync, [=] { return ::fsync(file); });
}

inline int SyncDirectory(int directory)
{
    return Through(NFault::VCall::SyncDirectory, [=] { return ::fsync(directory); });
}

inline int Rename(const char* pFrom, const char* pTo)
{
    return Through(NFault::VCall::Rename, [=] { return ::rename(pFrom, pTo); });
}

inline int ChangeOwner(int file, uid_t owner, gid_t group)
{
    return Through(NFault::VCall::Owner, [=] { return ::fchown(file, owner, group); });
}

inline int ChangeMode(int file, mode_t mode)
{
    return Through(NFault::VCall::Mode, [=] { return ::fchmod(file, mode); });
}

inline int Truncate(int file, off_t nBytes)
{
    return Through(NFault::VCall::Truncate, [=] { return ::ftruncate(file, nBytes); });
}

inline int Status(const char* pPath, struct stat* pStatus)
{
    return Through(NFault::VCall::Status, [=] { return ::stat(pPath, pStatus); });
}

inline int LinkStatus(const char* pPath, struct stat* pStatus)
{
    return Through(NFault::VCall::Status, [=] { return ::lstat(pPath, pStatus); });
}

inline int FileStatus(int file, struct stat* pStatus)
{
    return Through(NFault::VCall::Status, [=] { return ::fstat(file, pStatus); });
}

inline ssize_t ReadLink(const char* pPath, char* pTarget, std::size_t nBytes)
{
    return Through(NFault::VCall::Status, [=] { return ::readlink(pPath, pTarget, nBytes); });
}

inline int MakeDirectory(const char* pPath, mode_t mode)
{
    return Through(NFault::VCall::MakeDirectory, [=] { return ::mkdir(pPath, mode); });
}

// Never made again: the descriptor is released whatever close answers
// (Linux), and another thread may have its number already. A failure the
// seam makes releases it too.
inline int Close(int file)
{
    const int error = NFault::Hit(NFault::VCall::Close);
    const int result = ::close(file);
    if (error == 0) return result;
    errno = error;
    return -1;
}

#if defined(__linux__)

inline int Reserve(int file, int mode, off_t at, off_t nBytes)
{
    return Through(NFault::VCall::Reserve, [=] { return ::fallocate(file, mode, at, nBytes); });
}

inline ssize_t ListAttributes(int file, char* pNames, std::size_t nBytes)
{
    return Through(NFault::VCall::AttributeList, [=] { return ::flistxattr(file, pNames, nBytes); });
}

inline ssize_t ReadAttribute(int file, const char* pName, void* pValue, std::size_t nBytes)
{
    return Through(NFault::VCall::AttributeRead, [=] { return ::fgetxattr(file, pName, pValue, nBytes); });
}

inline int WriteAttribute(int file, const char* pName, const void* pValue, std::size_t nBytes, int flags)
{
    return Through(NFault::VCall::AttributeWrite, [=] { return ::fsetxattr(file, pName, pValue, nBytes, flags); });
}

#endif

} // namespace NSystem
} // namespace NOs
} // namespace NRoMDX30Writer
