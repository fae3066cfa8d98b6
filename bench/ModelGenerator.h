#pragma once
// Synthetic but realistic ECU models for the benchmarks: every run with the
// same unit count and seed builds the same model.
#include "RoMDX40Model/MdxModel.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace NBench {

// One unit is what a mid-sized ECU description repeats per function: a DID
// with sub-fields and data definitions of every parameter type, a service with
// its specific parameters, a routine with parameters, a memory area, a DTC
// with failure information and continuous parameters, and a note. Sessions,
// security levels and response codes come once per 16 units.
struct VModelShape {
    std::size_t nUnits = 100;
    std::uint64_t seed = 1;
};

std::unique_ptr<NMDX40::VMdx> BuildModel(const VModelShape& shape);

} // namespace NBench
