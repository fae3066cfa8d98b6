#pragma once
// What the portable rules of the OS layer and each platform's calls share;
// not seen outside os/.
#include <cstddef>
#include <cstdint>
#include <string>

namespace NRoMDX30Writer {
namespace NOs {
namespace NInternal {

// The longest file name (one path component) the common file systems take,
// in bytes on POSIX and in UTF-16 units on Windows.
constexpr std::size_t kNameMax = 255;

// "." + as much of the target's name as fits + "." + 8 hex digits + ".tmp" (or ".old").
constexpr std::size_t kTemporaryNameAdds = 1 + 1 + 8 + 4;

// This process's id (platform).
std::uint32_t ProcessId() noexcept;

// A name for a temporary file beside a target called baseName, never longer
// than nNameMax, never cutting a character in two.
// pSuffix has four characters: ".tmp" for the new content, ".old" for a
// copy of the old one.
std::string TemporaryName(const std::string& baseName, std::size_t nNameMax = kNameMax, const char* pSuffix = ".tmp");
std::wstring TemporaryName(const std::wstring& baseName, std::size_t nNameMax = kNameMax, const char* pSuffix = ".tmp");

} // namespace NInternal
} // namespace NOs
} // namespace NRoMDX30Writer
