#pragma once
// What changed between two models: objects matched across them (docs/mdx40.md
// gives the rule), then reported as added, removed, changed or moved, in
// document order.
#include "MemberValues.h"
#include "Mdx40Common.h"

#include "RoMDX40Model/VMdxReader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace NMdx40Tool {

enum class VChange { Added, Removed, Changed, Moved };

const char* ChangeName(VChange change);  // "added", ...

struct VDifference {
    VChange change = VChange::Changed;
    std::uint32_t nOld = kNoObject;       // the object in the old model (not for Added)
    std::uint32_t nNew = kNoObject;       // in the new model (not for Removed)
    std::uint32_t nObjectsWithin = 0;     // Added, Removed: the objects below it that came or went with it
    std::vector<VMemberChange> members;   // Changed, Moved: what differs in its own members
    // A matched object whose ID changed: the reference members of other
    // objects that changed only by following it, left out of theirs.
    bool renamed = false;
    std::uint32_t nReferencesFollowing = 0;
    // Where the object starts in each file (0: not known, or not in that file).
    unsigned int nOldLine = 0;
    unsigned int nNewLine = 0;
};

struct VComparison {
    std::vector<VDifference> differences;  // in document order
    std::size_t nAdded = 0;
    std::size_t nRemoved = 0;
    std::size_t nChanged = 0;
    std::size_t nMoved = 0;                // moved objects, changed or not

    bool Equal() const { return differences.empty(); }
};

struct VCompareOptions {
    bool comments = false;  // compare comments and processing instructions too
};

// One pass over each model after tables by ID and by place are built: time
// and memory grow with the number of objects, never with its square.
VComparison Compare(const VModelIndex& oldModel, const VModelIndex& newModel, const VCompareOptions& options);

// Gives each difference the lines its object starts at, where the reader kept them.
void PlaceDifferences(VComparison& comparison, const VModelIndex& oldModel, const NMDX40::VMdxSourcePositions& oldPositions,
                      const VModelIndex& newModel, const NMDX40::VMdxSourcePositions& newPositions);

} // namespace NMdx40Tool
