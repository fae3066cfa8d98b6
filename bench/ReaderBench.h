#pragma once
// What runs in fresh processes: the reader against pugixml's load of the same
// MDX 4.0 file, and the converter against pugixml loading and saving its input.
// A process of its own for each run, so that neither side works on heap pages
// the other (or a freed model) has already touched.
#include "RoMDX40Model/MdxModel.h"

#include <string>
#include <vector>

namespace NBench {

struct VReaderFigures {
    bool available = false;
    std::string note;  // why not, when not available
    double fileBytes = 0;
    double readerSeconds = 0;          // medians over fresh processes: file to model
    double destroySeconds = 0;         // the model's destruction
    double pugixmlSeconds = 0;         // file to pugixml's DOM
    double pugixmlDestroySeconds = 0;  // the DOM's destruction
    double readerPeakPerByte = 0;      // peak resident memory of the read, per file byte
    double pugixmlPeakPerByte = 0;
};

// Writes `model` as an MDX 4.0 file; false with `note` set when it cannot.
bool WriteMdx40File(const NMDX40::VMdx& model, const std::string& path, std::string& note);

// Times the reader and pugixml on the file, each in nRuns fresh processes of pSelf.
VReaderFigures MeasureReader(const char* pSelf, const std::string& path, const std::string& directory, int nRuns);

// The child processes' side: argv[1] is "--child-reader", "--child-pugixml" or
// "--child-pugixml-copy". Returns the exit code.
int RunChildMode(int argc, char** argv);

// The converter on `example` with its DIDs repeated up to each size (MiB),
// against pugixml loading and saving the same file; prints a table.
int RunConverterBench(const char* pSelf, const std::string& converter, const std::string& example,
                      const std::vector<double>& sizesMiB, const std::string& directory, int nRuns);

} // namespace NBench
