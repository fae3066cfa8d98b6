#pragma once
// The two forms of a comparison: text for people (diff's --- and +++, one
// line per object, one indented line per member) and JSON for tools.
#include "Comparison.h"

#include <iosfwd>
#include <string>

namespace NMdx40Tool {

struct VComparedFiles {
    const std::string& oldName;
    const std::string& newName;
    const VModelIndex& oldModel;
    const VModelIndex& newModel;
};

// Nothing when the models are equal, as diff.
void WriteComparisonText(std::ostream& out, const VComparedFiles& files, const VComparison& comparison);
void WriteComparisonJson(std::ostream& out, const VComparedFiles& files, const VComparison& comparison);

} // namespace NMdx40Tool
