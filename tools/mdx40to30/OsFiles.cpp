/*
 * Asks the system for the pair of numbers that identifies the file behind a path, through an open
 * handle on Windows and through stat elsewhere, and fills `identity` only on success.
 */
#include "OsFiles.h"

#if defined(_WIN32)
#  define WIN32_LEAN_AND_MEAN
#  include <windows.h>
#  include "TextUtf8.h"
#else
#  include <sys/stat.h>
#endif

namespace NMdx40To30 {
namespace NOs {

bool FileIdentity(const std::string& path, VFileIdentity& identity)
{
#if defined(_WIN32)
    const std::wstring wide = WideFromUtf8(path);
    // Backup semantics: directories open too. No access is asked for, only attributes.
    HANDLE file = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION information;
    // The result is kept so that the handle is closed on failure too.
    const bool ok = GetFileInformationByHandle(file, &information) != 0;
    CloseHandle(file);
    if (!ok) return false;
    identity.device = information.dwVolumeSerialNumber;
    // Widened before the shift, which a 32-bit value could not take: high 1 and low 2 give
    // 0x100000002.
    identity.file = (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    return true;
#else
    struct stat status;
    // stat follows symbolic links, so a dangling link returns false.
    if (::stat(path.c_str(), &status) != 0) return false;
    identity.device = static_cast<std::uint64_t>(status.st_dev);
    identity.file = static_cast<std::uint64_t>(status.st_ino);
    return true;
#endif
}

} // namespace NOs
} // namespace NMdx40To30
