#pragma once
// The converter speaks through the units the tools share (tools/common):
// their names serve in its namespace as its own.
#include "IModelSource.h"

namespace NMdx40To30 {
using namespace NTools;
} // namespace NMdx40To30
