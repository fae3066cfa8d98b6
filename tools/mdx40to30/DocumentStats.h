#pragma once
// Counts of a written document, for the lines the converter prints.
#include <cstdint>
#include <string_view>

namespace NMdx40To30 {

// The elements of an XML text: its start tags and empty-element tags.
// Comments, processing instructions, declarations and CDATA sections are
// skipped whole, so a "<" inside them is not taken for a tag.
std::uint64_t CountElements(std::string_view text);

} // namespace NMdx40To30
