#pragma once
// The converter's file-system questions that the standard library cannot answer.
#include <cstdint>
#include <string>

namespace NMdx40To30 {
namespace NOs {

// What makes a file one file, whatever name leads to it: device and inode
// (volume serial and file index on Windows).
struct VFileIdentity {
    std::uint64_t device = 0;
    std::uint64_t file = 0;
    bool operator==(const VFileIdentity& other) const { return device == other.device && file == other.file; }
};

// The identity of the file at `path` (UTF-8), links followed; false when
// nothing is there or it cannot be asked.
bool FileIdentity(const std::string& path, VFileIdentity& identity);

} // namespace NOs
} // namespace NMdx40To30
