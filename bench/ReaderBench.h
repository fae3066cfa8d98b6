#pragma once
// The reader against pugixml's own parse of the same MDX 4.0 file.
#include "RoMDX40Model/MdxModel.h"

#include <string>

namespace NBench {

struct VReaderFigures {
    bool available = false;
    std::string note;  // why not, when not available
    double fileBytes = 0;
    double readerSeconds = 0;   // median: file to model
    double pugixmlSeconds = 0;  // median: file to pugixml's DOM
};

// Writes `model` as an MDX 4.0 file into `directory` and times both readers on it.
VReaderFigures MeasureReader(const NMDX40::VMdx& model, const std::string& directory, int nRepetitions);

} // namespace NBench
