#pragma once
#include <cstdint>

namespace NBench {

// Resident memory of this process, in bytes; 0 where the platform does not tell.
std::uint64_t ResidentBytes();
// The high-water mark of ResidentBytes since the last ResetPeakResident (or
// the process start when it cannot be reset); 0 where unknown.
std::uint64_t PeakResidentBytes();
// False where the peak cannot be reset; PeakResidentBytes then covers the whole run.
bool ResetPeakResident();

} // namespace NBench
