/*
 * Resolves a path on POSIX by walking it one component at a time, so that links, descriptors and
 * missing tails are each noticed on the way. ResolvePath keeps a queue of components still to
 * take, and the link-free directory reached so far together with its status. A link puts its
 * target's components back at the front of the queue. The walk ends at an existing object, an open
 * descriptor, a missing tail, a refused link or an error. Identity is device and inode throughout,
 * so a descriptor and a path to the same file compare equal.
 */
#include "os/OsPaths.h"

#include "os/OsCallsPosix.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <deque>
#include <string>

#include <limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace NRoMDX30Writer {
namespace NOs {

namespace {

// As many links as Linux follows for one path before it says ELOOP.
constexpr int kMaxLinkHops = 40;

VFileIdentity IdentityOf(const struct stat& status)
{
    VFileIdentity identity;
    identity.device = static_cast<std::uint64_t>(status.st_dev);
    identity.file = static_cast<std::uint64_t>(status.st_ino);
    return identity;
}

// An empty range counts as no number, so a path that ends in "/" is not taken for a descriptor.
bool AllDigits(const std::string& text, std::size_t from, std::size_t to)
{
    if (from >= to || to > text.size()) return false;
    for (std::size_t i = from; i < to; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// The descriptor a path of a process's descriptors stands for, with no link
// in it ("/dev/stdout" or "/proc/<pid>/fd/N" or "/proc/<pid>/task/<tid>/fd/N");
// -1 for any other path. `ours` tells whether the process is this one.
int DescriptorPathOf(const std::string& path, bool& ours)
{
    ours = true;
    if (path == "/dev/stdin") return 0;
    if (path == "/dev/stdout") return 1;
    if (path == "/dev/stderr") return 2;
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || !AllDigits(path, slash + 1, path.size())) return -1;
    const std::string parent = path.substr(0, slash);
    const int descriptor = std::atoi(path.c_str() + slash + 1);
    if (parent == "/dev/fd" || parent == "/proc/self/fd" || parent == "/proc/thread-self/fd") return descriptor;
    // The shortest form is "/proc/1/fd", 10 characters; the size test also keeps `size() - 3` from
    // wrapping around.
    if (parent.compare(0, 6, "/proc/") != 0 || parent.size() < 10 || parent.compare(parent.size() - 3, 3, "/fd") != 0)
        return -1;
    const std::size_t pidEnd = parent.find('/', 6);
    if (!AllDigits(parent, 6, pidEnd)) return -1;
    // What stands between the process number and "/fd": empty for "/proc/12/fd", "/task/34" for
    // "/proc/12/task/34/fd". Anything else there is an ordinary path.
    const std::string rest = parent.substr(pidEnd, parent.size() - 3 - pidEnd);
    if (!rest.empty() && !(rest.compare(0, 6, "/task/") == 0 && AllDigits(rest, 6, rest.size()))) return -1;
    ours = std::atol(parent.c_str() + 6) == static_cast<long>(::getpid());
    return descriptor;
}

std::string Parent(const std::string& real)
{
    // The root is its own parent, so ".." can never climb above "/".
    const std::size_t slash = real.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? std::string("/") : real.substr(0, slash);
}

std::string Child(const std::string& real, const std::string& name)
{
    return real == "/" ? "/" + name : real + "/" + name;
}

// Splits a path into its components, in order, at the front of `pending`.
void PushComponents(const std::string& path, std::deque<std::string>& pending)
{
    std::deque<std::string> parts;
    std::size_t at = 0;
    while (at <= path.size()) {
        std::size_t next = path.find('/', at);
        if (next == std::string::npos) next = path.size();
        if (next > at) parts.push_back(path.substr(at, next - at));
        at = next + 1;
    }
    // The new parts go before what is still waiting: with "x" pending, a link to "../b" leaves
    // "..", "b", "x".
    pending.insert(pending.begin(), parts.begin(), parts.end());
}

std::string OwnerName(uid_t owner)
{
    struct passwd entry;
    struct passwd* pFound = nullptr;
    char buffer[1024];
    // The name lies in the local buffer and is copied into the returned string before that buffer
    // goes away. An owner without an entry is given as its number.
    if (::getpwuid_r(owner, &entry, buffer, sizeof buffer, &pFound) == 0 && pFound) return pFound->pw_name;
    return std::to_string(owner);
}

// The kernel's rule for shared directories: a link in a sticky directory
// that anyone may write is followed only when it is ours or the directory
// owner's; anyone else could have put it there to send our file elsewhere.
bool MayFollow(const struct stat& link, const struct stat& directory)
{
    if (link.st_uid == ::geteuid()) return true;
    // Both bits are needed for the restriction: a directory of mode 1777 has it, one of mode 0777
    // or 1755 does not.
    if ((directory.st_mode & S_ISVTX) == 0 || (directory.st_mode & S_IWOTH) == 0) return true;
    return link.st_uid == directory.st_uid;
}

VPathMeaning Stream(int descriptor, const std::string& path)
{
    // Only the path is replaced, by the one the walk reached; if the descriptor is not open, the
    // meaning stays Unresolved with its error.
    VPathMeaning meaning = ResolveDescriptor(descriptor);
    meaning.path = path;
    return meaning;
}

VPathMeaning Unresolved(const std::string& path, int error)
{
    VPathMeaning meaning;
    meaning.kind = VPathMeaning::VKind::Unresolved;
    meaning.path = path;
    meaning.error = error;
    return meaning;
}

// The meaning of the existing, link-free path `real`.
VPathMeaning Existing(const std::string& real, const struct stat& status)
{
    // The status must be that of the object itself, not of a link: a link would fall through to
    // Special.
    VPathMeaning meaning;
    meaning.path = real;
    meaning.identity = IdentityOf(status);
    meaning.characterDevice = S_ISCHR(status.st_mode);
    if (S_ISREG(status.st_mode))
        meaning.kind = VPathMeaning::VKind::RegularFile;
    else if (S_ISDIR(status.st_mode))
        meaning.kind = VPathMeaning::VKind::Directory;
    else
        meaning.kind = VPathMeaning::VKind::Special;
    return meaning;
}

} // namespace

VPathMeaning ResolveDescriptor(int descriptor)
{
    VPathMeaning meaning;
    struct stat status;
    if (NSystem::FileStatus(descriptor, &status) != 0)
        return Unresolved("/dev/fd/" + std::to_string(descriptor), errno);
    meaning.kind = VPathMeaning::VKind::Stream;
    meaning.path = "/dev/fd/" + std::to_string(descriptor);
    meaning.descriptor = descriptor;
    meaning.identity = IdentityOf(status);
    meaning.characterDevice = S_ISCHR(status.st_mode);
    return meaning;
}

// On failure `identity` is left as it was. The path is not rewritten here, unlike in ResolvePath.
bool FileIdentity(const std::string& path, VFileIdentity& identity)
{
    struct stat status;
    if (NSystem::Status(path.c_str(), &status) != 0) return false;
    identity = IdentityOf(status);
    return true;
}

VPathMeaning ResolvePath(const std::string& given)
{
    std::string path = given;
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty()) return Unresolved(path, ENOENT);

    // From here on `real` is an existing directory with no link in it, and `directory` is its
    // status. Each step that moves `real` must refresh `directory` too, because MayFollow judges a
    // link by the directory that holds it.
    std::string real;
    if (path[0] == '/') {
        real = "/";
    } else {
        char working[PATH_MAX];
        if (!::getcwd(working, sizeof working)) return Unresolved(path, errno);
        real = working;
    }
    std::deque<std::string> pending;
    PushComponents(path, pending);
    int nHops = 0;
    struct stat directory;
    if (NSystem::Status(real.c_str(), &directory) != 0) return Unresolved(real, errno);

    while (!pending.empty()) {
        const std::string name = pending.front();
        pending.pop_front();
        if (name == ".") continue;
        if (name == "..") {
            // Cutting the last name off gives the true parent only because `real` holds no links;
            // after a link has been followed this is the parent of its target.
            real = Parent(real);
            if (NSystem::Status(real.c_str(), &directory) != 0) return Unresolved(real, errno);
            continue;
        }
        const std::string candidate = Child(real, name);
        // A descriptor's path is known before its link in /proc would lead to a file.
        bool ours = true;
        const int descriptor = DescriptorPathOf(candidate, ours);
        // A descriptor counts only as the last component; with more to come, the walk goes on
        // through it like any other name.
        if (descriptor >= 0 && pending.empty()) {
            if (ours) return Stream(descriptor, candidate);
            struct stat status;
            if (NSystem::Status(candidate.c_str(), &status) != 0) return Unresolved(candidate, errno);
            VPathMeaning meaning = Existing(candidate, status);
            meaning.kind = VPathMeaning::VKind::Special; // opened where it is, never replaced
            return meaning;
        }
        struct stat status;
        // The link itself is examined, not its target, so that the walk can decide whether to
        // follow it.
        if (NSystem::LinkStatus(candidate.c_str(), &status) != 0) {
            if (errno != ENOENT) return Unresolved(candidate, errno);
            // Nothing here: what is left is below the deepest directory that exists.
            VPathMeaning meaning;
            meaning.kind = VPathMeaning::VKind::Missing;
            meaning.directory = IdentityOf(directory);
            // The missing tail can only be worked out by text. If "a" is missing in "/home/u",
            // then "a/b/./../c" gives the rest "a/c" and the path "/home/u/a/c".
            std::deque<std::string> rest{name};
            for (const std::string& part : pending) {
                if (part == ".") continue;
                if (part == ".." && !rest.empty())
                    rest.pop_back();
                else
                    rest.push_back(part);
            }
            meaning.path = real;
            for (const std::string& part : rest) {
                meaning.rest += (meaning.rest.empty() ? "" : "/") + part;
                meaning.path = Child(meaning.path, part);
            }
            return meaning;
        }
        if (S_ISLNK(status.st_mode)) {
            if (!MayFollow(status, directory)) {
                VPathMeaning meaning = Unresolved(candidate, EACCES);
                meaning.kind = VPathMeaning::VKind::Refused;
                meaning.refusedLink = candidate;
                meaning.refusedOwner = OwnerName(status.st_uid);
                return meaning;
            }
            // The count runs over the whole path, not per component, so links that lead in a
            // circle end here: the 41st hop gives ELOOP.
            if (++nHops > kMaxLinkHops) return Unresolved(candidate, ELOOP);
            // Links under /proc report size 0, hence the fallback to PATH_MAX. The extra byte
            // reveals truncation: a link of 10 characters gets 11 bytes, and a read that fills all
            // of them may have been cut short.
            std::string target(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : PATH_MAX) + 1, '\0');
            const ssize_t n = NSystem::ReadLink(candidate.c_str(), &target[0], target.size());
            if (n < 0) return Unresolved(candidate, errno);
            if (static_cast<std::size_t>(n) >= target.size()) return Unresolved(candidate, ENAMETOOLONG);
            target.resize(static_cast<std::size_t>(n));
            if (target.empty()) return Unresolved(candidate, ENOENT);
            // An absolute target restarts at the root. For a relative one `real` has not moved and
            // is still the directory holding the link, which is where the target starts.
            if (target[0] == '/') {
                real = "/";
                if (NSystem::Status(real.c_str(), &directory) != 0) return Unresolved(real, errno);
            }
            PushComponents(target, pending);
            continue;
        }
        // Only a directory can have components below it; "file/x" stops here with ENOTDIR.
        if (!pending.empty() && !S_ISDIR(status.st_mode)) return Unresolved(candidate, ENOTDIR);
        real = candidate;
        directory = status;
        if (pending.empty()) return Existing(real, status);
    }
    // The path ended in a directory ("a/.", "/", "..").
    return Existing(real, directory);
}

} // namespace NOs
} // namespace NRoMDX30Writer
