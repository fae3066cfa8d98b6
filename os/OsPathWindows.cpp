/*
 * Resolves paths and descriptors on Windows by opening them and asking the handle, rather than
 * walking the components. A path is first made absolute, then opened for its attributes; the
 * handle gives its kind and its identity. When it cannot be opened, names are cut off the end
 * until a directory opens, and the removed names become the rest. Handles opened from a path are
 * closed again here, while the handle behind a descriptor stays with the C runtime.
 */
#include "os/OsPaths.h"

#include "os/OsText.h"

#include <cerrno>
#include <cwctype>
#include <io.h>
#include <string>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace NRoMDX30Writer {
namespace NOs {

namespace {

bool IdentityOfHandle(HANDLE handle, VFileIdentity& identity)
{
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(handle, &information)) return false;
    identity.device = information.dwVolumeSerialNumber;
    // The two 32-bit halves form one 64-bit index: high 1 and low 2 give 0x100000002.
    identity.file = (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    return true;
}

// Opens what the path names (links and junctions followed) for its attributes only.
HANDLE OpenForIdentity(const std::wstring& path)
{
    // Backup semantics: directories open too.
    return CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

} // namespace

VPathMeaning ResolveDescriptor(int descriptor)
{
    VPathMeaning meaning;
    meaning.path = "<descriptor " + std::to_string(descriptor) + ">";
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    if (handle == INVALID_HANDLE_VALUE) {
        meaning.kind = VPathMeaning::VKind::Unresolved;
        meaning.error = EBADF;
        return meaning;
    }
    meaning.kind = VPathMeaning::VKind::Stream;
    meaning.descriptor = descriptor;
    meaning.characterDevice = GetFileType(handle) == FILE_TYPE_CHAR;
    // A pipe or console has no file identity: the handle's value stands for it.
    if (!IdentityOfHandle(handle, meaning.identity)) {
        // Volume serial numbers have 32 bits, so a device of all 64 bits set cannot coincide with
        // that of a real file.
        meaning.identity.device = ~0ull;
        meaning.identity.file = reinterpret_cast<std::uintptr_t>(handle);
    }
    return meaning;
}

bool FileIdentity(const std::string& path, VFileIdentity& identity)
{
    const HANDLE handle = OpenForIdentity(WideFromUtf8(path));
    if (handle == INVALID_HANDLE_VALUE) return false;
    const bool ok = IdentityOfHandle(handle, identity);
    CloseHandle(handle);
    return ok;
}

VPathMeaning ResolvePath(const std::string& given)
{
    VPathMeaning meaning;
    meaning.path = given;
    std::wstring path = WideFromUtf8(given);
    // Windows itself takes "." and ".." by the text, before any link: so do we.
    if (!path.empty()) {
        // The first call returns the size with the terminator, the second the length without it: 5
        // and then 4 for "C:\a". Any other result leaves the path as it was given.
        const DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
        std::wstring full(n, L'\0');
        if (n > 0 && GetFullPathNameW(path.c_str(), n, &full[0], nullptr) == n - 1) {
            full.resize(n - 1);
            path = full;
        }
    }
    if (path.empty()) {
        meaning.kind = VPathMeaning::VKind::Unresolved;
        meaning.error = ENOENT;
        return meaning;
    }
    const HANDLE handle = OpenForIdentity(path);
    if (handle != INVALID_HANDLE_VALUE) {
        IdentityOfHandle(handle, meaning.identity);
        const DWORD type = GetFileType(handle);
        BY_HANDLE_FILE_INFORMATION information;
        // The attributes must be read before the handle is closed; the tests below use only the
        // saved values.
        const bool known = GetFileInformationByHandle(handle, &information) != 0;
        CloseHandle(handle);
        if (type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE) {
            meaning.kind = VPathMeaning::VKind::Special;
            meaning.characterDevice = type == FILE_TYPE_CHAR;
        } else if (known && (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            meaning.kind = VPathMeaning::VKind::Directory;
        } else {
            meaning.kind = VPathMeaning::VKind::RegularFile;
        }
        return meaning;
    }
    // Nothing there: the deepest directory that exists, and the rest below
    // it in one letter case (the common file systems here ignore case).
    std::wstring directory = path;
    std::wstring rest;
    // Each turn moves one name from `directory` to the front of `rest`. With only "C:\Out"
    // existing, "C:\Out\New\A.txt" gives "a.txt", then "new/a.txt", and stops as "C:\Out" opens.
    for (;;) {
        std::size_t slash = directory.size();
        while (slash > 0 && !IsSeparator(directory[slash - 1])) --slash;
        std::wstring part = directory.substr(slash);
        for (wchar_t& c : part) c = static_cast<wchar_t>(towlower(c));
        // A trailing separator makes the first part empty; testing `rest` rather than `part` keeps
        // a stray "/" from the end of the result.
        rest = rest.empty() ? part : part + L"/" + rest;
        while (slash > 0 && IsSeparator(directory[slash - 1])) --slash;
        directory.resize(slash);
        // The separator is put back because "C:" alone means the current directory of that drive,
        // not its root. An empty remainder stands for the current directory.
        const HANDLE parent = OpenForIdentity(directory.empty() ? std::wstring(L".") : directory + L"\\");
        if (parent != INVALID_HANDLE_VALUE) {
            IdentityOfHandle(parent, meaning.directory);
            CloseHandle(parent);
            break;
        }
        if (directory.empty()) break;
    }
    meaning.kind = VPathMeaning::VKind::Missing;
    meaning.rest = Utf8FromWide(rest);
    return meaning;
}

} // namespace NOs
} // namespace NRoMDX30Writer
