#pragma once
// Where the tools get their models from: one MDX 4.0 file in, a model or
// the file's errors out.
#include "RoMDX40Model/VMdxReader.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace NMDX40 {
class VMdx;
}

namespace NTools {

// The name standing for standard input as an input.
inline constexpr const char* kStandardInput = "-";

// How an input is named in messages: "<stdin>" for standard input, else its path.
std::string InputName(const std::string& input);

// One problem found in an input. Line and column count from 1; 0 when unknown.
struct VDiagnostic {
    VDiagnostic() = default;
    VDiagnostic(std::string inFile, unsigned int nInLine, unsigned int nInColumn, std::string inMessage,
                std::string forInput = std::string())
        : file(std::move(inFile)), line(nInLine), column(nInColumn), message(std::move(inMessage)),
          input(std::move(forInput))
    {
    }

    std::string file;
    unsigned int line = 0;
    unsigned int column = 0;
    std::string message;
    // For a message about an output: the input it was to be written from
    // (the report names both); empty otherwise.
    std::string input;
};

// Either a model or at least one error, never both.
struct VReadResult {
    VReadResult() = default;
    VReadResult(std::unique_ptr<NMDX40::VMdx> pReadModel, std::vector<VDiagnostic> readErrors)
        : pModel(std::move(pReadModel)), errors(std::move(readErrors))
    {
    }

    std::unique_ptr<NMDX40::VMdx> pModel;
    std::vector<VDiagnostic> errors;
    // Errors past the limit that were not kept.
    std::size_t nErrorsNotKept = 0;
    // Where each object's element starts, when the source knows.
    NMDX40::VMdxSourcePositions positions;
    // Mandatory members that lenient reading filled in, in document order.
    std::vector<NMDX40::VMdxFilledMember> filledIn;
    // Reading stopped for want of memory, no fault of the input; `errors`
    // holds what was found until then.
    bool outOfMemory = false;
    // The file could not be opened or read (it is missing, not a regular
    // file, not ours to read): a fault of the system, not of the document.
    bool unreadable = false;
    // Filled-in members past the limit, counted but not kept.
    std::size_t nFilledInNotKept = 0;
    // Comments and processing instructions the model has no place for, in
    // document order, and those past the limit, counted but not kept.
    std::vector<NMDX40::VMdxDroppedMarkup> droppedMarkup;
    std::size_t nDroppedMarkupNotKept = 0;
};

struct VReadRequest {
    bool strict = false;          // a missing mandatory member is an error
    std::size_t nMaxErrors = 100; // errors kept; the rest are only counted
    std::size_t nMaxFilledIn = static_cast<std::size_t>(-1); // filled-in members kept; the rest are only counted
};

class IModelSource {
public:
    virtual ~IModelSource() = default;
    // `path` is UTF-8, or "-" for standard input.
    virtual VReadResult Read(const std::string& path, const VReadRequest& request) = 0;
};

} // namespace NTools
