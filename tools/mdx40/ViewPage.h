#pragma once
// `mdx40 view`: one MDX 4.0 file as a page. Sections by area (protocol, ECU
// data, DTCs, administration), each object with its members, its line in
// the file, its references as links (what points nowhere marked) and what
// refers to it, and what the 3.0 document will not carry of it.
#include "Summary.h"
#include "VModelIndex.h"

#include "RoMDX30Writer/DowngradeReport.h"
#include "RoMDX40Model/VMdxReader.h"

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace NMdx40Tool {

struct VViewInput {
    const std::string& file;
    const VModelIndex& model;
    const VSummary& summary;
    const NMDX40::VMdxSourcePositions& positions;
    const std::vector<NMDX40::VMdxFilledMember>& filledIn; // what lenient reading filled in
    std::size_t nFilledInNotKept;
    const NRoMDX30Writer::VDowngradeCheck& downgrade;
};

void WriteViewPage(std::ostream& out, const VViewInput& input);

// Whether a member of this XML name holds references to IDs (a _REF or
// _REFS attribute: one ID, or several separated by white space).
bool IsReferenceMember(const char* pXmlName);

} // namespace NMdx40Tool
