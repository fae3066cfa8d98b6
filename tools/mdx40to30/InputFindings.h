#pragma once
// The findings of one input as the converter prints them: what lenient
// reading filled in, and the place in the input of any finding. Apart from
// the batch so that other hosts of the reader (the Python package, the C
// interface) list the same findings at the same places.
#include "ToolsCommon.h"

#include "RoMDX30Writer/DowngradeReport.h"

#include <string>
#include <vector>

namespace NMdx40To30 {

// A finding with the place in the input it is about.
struct VPlacedFinding {
    NRoMDX30Writer::VFinding finding;
    VDiagnostic where;
};

// Where an object was read: line and column where the reader kept them, else
// the line the object carries; nothing for an object built in code. A
// collection has no element of its own to be kept (or none at all, when its
// members stand in their owner): its first member stands for it.
VDiagnostic PlaceOf(const VReadResult& read, const NMDX40::VMdxElement* pElement, const std::string& input);

// What lenient reading filled in, as findings about the object that lacks it.
std::vector<VPlacedFinding> FilledInFindings(const VReadResult& read, const std::string& input);

} // namespace NMdx40To30
