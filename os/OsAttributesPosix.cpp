#include "os/OsAttributes.h"
#include "os/OsCallsPosix.h"
#include "os/OsFileSystem.h"

#include <cerrno>
#include <cstring>

#if defined(__linux__)
#  include <sys/types.h>
#  include <sys/xattr.h>
#endif

namespace NRoMDX30Writer {
namespace NOs {

#if defined(__linux__)

namespace {

// Attributes that describe the old file's content or privileges rather than
// the document's place: a capability would make a document a privileged
// program (and needs privileges to set); an IMA hash or EVM signature of the
// old content would make the system refuse the new one.
bool IsLeftBehind(const char* pName)
{
    return std::strcmp(pName, "security.capability") == 0 || std::strcmp(pName, "security.ima") == 0 ||
           std::strcmp(pName, "security.evm") == 0;
}

// Reads into `bytes` what `read` (a list or a value) gives; a size that grew
// between asking and reading is asked again. False with errno set on failure.
template <class Read>
bool ReadAll(std::vector<char>& bytes, Read read)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t nSize = read(nullptr, 0);
        if (nSize < 0) return false;
        bytes.resize(static_cast<std::size_t>(nSize));
        if (nSize == 0) return true;
        const ssize_t n = read(bytes.data(), bytes.size());
        if (n >= 0) {
            bytes.resize(static_cast<std::size_t>(n));
            return true;
        }
        if (errno != ERANGE) return false;
    }
    errno = ERANGE;
    return false;
}

// The value of one attribute of an open file, as ReadAll reads it.
auto ValueOf(int file, const char* pName)
{
    return [file, pName](char* p, std::size_t n) { return NSystem::ReadAttribute(file, pName, p, n); };
}

} // namespace

VAttributeCopy CopyExtendedAttributes(int nFromFile, int nToFile)
{
    VAttributeCopy copy;
    std::vector<char> names;
    if (!ReadAll(names, [nFromFile](char* p, std::size_t n) { return NSystem::ListAttributes(nFromFile, p, n); })) {
        // A file system without extended attributes has none to lose.
        if (errno != ENOTSUP) copy.notCopied.push_back({std::string(), ReasonText(errno)});
        return copy;
    }
    std::vector<char> value;
    std::vector<char> present;
    for (std::size_t at = 0; at < names.size();) {
        const char* pName = names.data() + at;
        const std::size_t nName = strnlen(pName, names.size() - at);
        at += nName + 1;
        if (nName == 0 || at > names.size() || IsLeftBehind(pName)) continue;
        if (!ReadAll(value, ValueOf(nFromFile, pName))) {
            if (errno != ENODATA) copy.notCopied.push_back({pName, ReasonText(errno)}); // ENODATA: removed meanwhile
            continue;
        }
        // The new file may have it already: a label or an ACL inherited from
        // the directory. An equal value needs no right to set it again.
        if (ReadAll(present, ValueOf(nToFile, pName)) && present == value) continue;
        if (NSystem::WriteAttribute(nToFile, pName, value.data(), value.size(), 0) != 0)
            copy.notCopied.push_back({pName, ReasonText(errno)});
    }
    return copy;
}

#else

// Other systems name and reach extended attributes differently: nothing is copied.
VAttributeCopy CopyExtendedAttributes(int, int) { return VAttributeCopy(); }

#endif

} // namespace NOs
} // namespace NRoMDX30Writer
