#pragma once
// mdx40 works on the units the tools share (tools/common): their names serve
// in its namespace as its own.
#include "VModelIndex.h"

namespace NMdx40Tool {
using namespace NTools;
} // namespace NMdx40Tool
