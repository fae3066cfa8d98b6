/*
 * Reads the resident size and its peak from the Linux proc file system through one shared line
 * search, and resets the peak there too; on other platforms the functions report 0 or false.
 */
#include "bench/ProcessMemory.h"

#include <cstdio>
#include <cstring>

namespace NBench {

#if defined(__linux__)

namespace {

// A "Name:   123 kB" line of /proc/self/status.
std::uint64_t StatusKilobytes(const char* pName)
{
    std::FILE* pFile = std::fopen("/proc/self/status", "r");
    if (!pFile) return 0;
    char line[256];
    std::uint64_t value = 0;
    const std::size_t nName = std::strlen(pName);
    while (std::fgets(line, sizeof line, pFile)) {
        // The colon must follow the name directly, so a longer field that only starts with pName
        // does not match.
        if (std::strncmp(line, pName, nName) == 0 && line[nName] == ':') {
            unsigned long long kilobytes = 0;
            if (std::sscanf(line + nName + 1, "%llu", &kilobytes) == 1) value = kilobytes * 1024u;
            break;
        }
    }
    std::fclose(pFile);
    return value;
}

} // namespace

std::uint64_t ResidentBytes() { return StatusKilobytes("VmRSS"); }
std::uint64_t PeakResidentBytes() { return StatusKilobytes("VmHWM"); }

bool ResetPeakResident()
{
    // Writing 5 to clear_refs resets VmHWM to the current VmRSS.
    std::FILE* pFile = std::fopen("/proc/self/clear_refs", "w");
    if (!pFile) return false;
    const bool ok = std::fputs("5", pFile) >= 0;
    // fputs may only fill the stdio buffer, so a refusal by the kernel can first show in fclose;
    // both results count.
    return std::fclose(pFile) == 0 && ok;
}

#else

std::uint64_t ResidentBytes() { return 0; }
std::uint64_t PeakResidentBytes() { return 0; }
bool ResetPeakResident() { return false; }

#endif

} // namespace NBench
