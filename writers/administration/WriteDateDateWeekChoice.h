#pragma once
#include "RoMDX40Model/MdxModel.h"

namespace NRoMDX30Writer {

// A date or a calendar week, whichever the choice is (both, should it be both).
void WriteDateDateWeekChoice(const NMDX40::IDateDateWeekChoice& choice);

} // namespace NRoMDX30Writer
