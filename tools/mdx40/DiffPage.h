#pragma once
// `mdx40 compare --html`: the differences of the text form as a page,
// grouped by the part of the description they are in, with their counts, a
// filter by kind of change and the line of each object in both files.
#include "CompareOutput.h"

#include "RoMDX40Model/VMdxReader.h"

#include <iosfwd>

namespace NMdx40Tool {

struct VDiffPageInput {
    const VComparedFiles& files;
    const VComparison& comparison;
    const NMDX40::VMdxSourcePositions& oldPositions;
    const NMDX40::VMdxSourcePositions& newPositions;
};

void WriteDiffPage(std::ostream& out, const VDiffPageInput& input);

} // namespace NMdx40Tool
