#pragma once
// What one model holds, for `mdx40 list`: the ECU, the count of objects of
// a few kinds people ask about, and (with --ids) every ID.
#include "Mdx40Common.h"

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace NMdx40Tool {

// A kind that list counts: the class by its element name, and the member by
// whose values the count is broken down (null when it is not).
struct VKindSpec {
    const char* pLabel;    // "security levels"
    const char* pElement;  // "SECURITY_LEVEL"
    const char* pBy;       // "DID_TYPE", or null
};

const std::vector<VKindSpec>& CountedKinds();

struct VValueCount {
    unsigned int value = 0;  // the member's value (a number or an enumeration's)
    std::string text;        // "0x22", "MEASUREMENT"
    std::size_t nCount = 0;
};

struct VKindCount {
    const VKindSpec* pSpec = nullptr;
    std::size_t nCount = 0;
    std::vector<VValueCount> by;  // by the kind's pBy member, in order of value
};

struct VSummary {
    std::string ecuName;        // the first ECU_NAME; empty when none
    std::string shortName;      // the first SHORT_NAME
    std::string version;        // the root's VERSION
    std::string specification;  // name of the first specification document
    std::string specificationVersion;
    std::vector<VKindCount> kinds;  // in CountedKinds() order
    std::size_t nObjects = 0;
    std::size_t nWithId = 0;
};

VSummary Summarize(const VModelIndex& model);

// The text form of one file; `ids` adds the ID table.
void WriteSummaryText(std::ostream& out, const std::string& file, const VSummary& summary, const VModelIndex& model,
                      bool ids);
// One file as a JSON object, its lines after the first indented by `indent`
// (no line end after it).
void WriteSummaryJson(std::ostream& out, const std::string& file, const VSummary& summary, const VModelIndex& model,
                      bool ids, const std::string& indent);

} // namespace NMdx40Tool
