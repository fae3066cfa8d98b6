#pragma once
// The findings of one input as the converter prints them: what lenient
// reading filled in or left out, and the place in the input of any finding.
// Apart from the batch so that other hosts of the reader (the Python
// package, the C interface) list the same findings at the same places, in
// the same order.
#include "IModelSource.h"
#include "VModelIndex.h"

#include "RoMDX30Writer/DowngradeReport.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace NTools {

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

// The paths of the objects that findings of reading are about, as the input
// names them (the written document may name them otherwise), in the form of
// every other finding's path. The model is indexed only when asked.
class VReadPaths {
public:
    explicit VReadPaths(const NMDX40::VMdx& model) : mModel(model) {}
    std::string Of(const NMDX40::VMdxElement* pElement);

private:
    const NMDX40::VMdx& mModel;
    std::unique_ptr<VModelIndex> mpIndex;
    std::unordered_map<const NMDX40::VMdxElement*, std::uint32_t> mPlaces;
};

// What reading left out of the model (comments and processing instructions
// it has no place for), as findings about the element they stood in.
std::vector<VPlacedFinding> DroppedMarkupFindings(const VReadResult& read, const std::string& input, VReadPaths& paths);

// What lenient reading filled in, as findings about the object that lacks it.
std::vector<VPlacedFinding> FilledInFindings(const VReadResult& read, const std::string& input, VReadPaths& paths);

// Both of the above, in that order, with a VReadPaths of their own.
std::vector<VPlacedFinding> ReadFindings(const VReadResult& read, const std::string& input);

// In the order of the input (line, then column), as a compiler lists what it
// found; a finding without a place (an object made in code) after those with
// one, each kept in the order it came.
void SortByPlace(std::vector<VPlacedFinding>& findings);

} // namespace NTools
