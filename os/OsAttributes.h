#pragma once
// What a replaced file carries beyond its bytes, mode and owner: its extended
// attributes (user.*, security labels, POSIX ACLs, trusted.* for a privileged
// process), copied onto the file that takes its place. Part of the small
// operating-system layer (target RoMDX30Os).
#include <string>
#include <vector>

namespace NRoMDX30Writer {
namespace NOs {

// An attribute of the replaced file that its replacement could not take.
struct VAttributeNotCopied {
    std::string name;   // "user.origin"
    std::string reason; // the system's reason: "Operation not permitted"
};

struct VAttributeCopy {
    std::vector<VAttributeNotCopied> notCopied;
};

// Copies the extended attributes of the open file nFromFile onto the open
// file nToFile (POSIX descriptors; the access mode of either does not matter).
// Call it after the new file has its owner and mode: an ACL keeps its mask in
// the group bits, which a mode set later (read when the old file was opened)
// would overwrite.
// Left out on purpose: security.capability (a program's privileges, which a
// document has no use for and which only a privileged process may set) and
// the integrity attributes security.ima and security.evm (they vouch for the
// old content and would condemn the new). An attribute the new file already
// has with the same value is left as it is. Nothing of this is a failure of
// the write: what could not be copied is listed for a warning. On Windows
// nothing is copied and the list is empty.
VAttributeCopy CopyExtendedAttributes(int nFromFile, int nToFile);

// "the extended attribute 'user.origin' could not be kept: Operation not
// permitted": a warning about the file it belongs to. An attribute without a
// name stands for the list that could not be read.
inline std::string NotKeptMessage(const VAttributeNotCopied& attribute)
{
    if (attribute.name.empty()) return "the extended attributes could not be kept: " + attribute.reason;
    return "the extended attribute '" + attribute.name + "' could not be kept: " + attribute.reason;
}

} // namespace NOs
} // namespace NRoMDX30Writer
