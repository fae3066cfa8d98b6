#pragma once
// What a path names. The converter's plan, its report, the library's Write
// and the output file all ask this one place, so that a path has one meaning
// for all of them.
#include <cstdint>
#include <string>

namespace NRoMDX30Writer {
namespace NOs {

// What makes a file one file, whatever name leads to it: device and inode
// (volume serial and file index on Windows).
struct VFileIdentity {
    std::uint64_t device = 0;
    std::uint64_t file = 0;
    bool operator==(const VFileIdentity& other) const { return device == other.device && file == other.file; }
    bool operator!=(const VFileIdentity& other) const { return !(*this == other); }
};

// A path as Write reads it: "\" and "/" both separate; "." and ".." are
// taken where the file system takes them (after a link, ".." is the parent
// of the link's target); links are followed in every directory and at the
// end, one hop at a time, a dangling link naming its target; "/dev/stdout",
// "/dev/fd/N", "/proc/self/fd/N" (however links lead there) stand for the
// open descriptor of this process.
//
// A link is not followed where the kernel's rule for shared directories
// forbids it: in a sticky, world-writable directory, a link that belongs
// neither to the effective user nor to the directory's owner (planted by
// another user). Such a path is Refused, not resolved.
struct VPathMeaning {
    enum class VKind {
        Missing,     // nothing is there yet: `directory` would hold it as `rest`
        RegularFile, // an existing regular file
        Directory,   // an existing directory
        Special,     // a device, FIFO or socket, or another process's descriptor
        Stream,      // one of this process's open descriptors
        Refused,     // a link planted by another user in a shared directory
        Unresolved   // the system would not say (error: why)
    };
    VKind kind = VKind::Unresolved;
    std::string path;             // the file finally named, native, no links on the way
    VFileIdentity identity;       // of that file or descriptor, when it exists
    VFileIdentity directory;      // Missing: the deepest directory that exists
    std::string rest;             // Missing: the part below it, "/" separated
    int descriptor = -1;          // Stream: the descriptor
    bool characterDevice = false; // a terminal, /dev/null and the like
    int error = 0;                // Refused and Unresolved: the system's error number
    std::string refusedLink;      // Refused: the link that was not followed
    std::string refusedOwner;     // Refused: its owner's name (or number)

    // Two meanings with the same key name one file (existing or not).
    std::string Key() const;
    bool Exists() const
    {
        return kind == VKind::RegularFile || kind == VKind::Directory || kind == VKind::Special ||
               kind == VKind::Stream;
    }
};

// The meaning of a path (UTF-8; "\" read as a separator, as Write reads it).
VPathMeaning ResolvePath(const std::string& path);
// The same for a wide path, as Write gets it.
VPathMeaning ResolvePath(const wchar_t* pPath);
// What an open descriptor of this process is: "-" as an output is 1.
VPathMeaning ResolveDescriptor(int descriptor);
// The identity of a file read by its path as given (an input: "\" is part of
// a name on POSIX), links followed; false when nothing is there.
bool FileIdentity(const std::string& path, VFileIdentity& identity);

} // namespace NOs
} // namespace NRoMDX30Writer
