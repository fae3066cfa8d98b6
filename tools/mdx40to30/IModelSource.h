#pragma once
// Where the converter gets its models from: one MDX 4.0 file in, a model or
// the file's errors out.
#include <memory>
#include <string>
#include <vector>

namespace NMDX40 {
class VMdx;
}

namespace NMdx40To30 {

// One problem found in an input. Line and column count from 1; 0 when unknown.
struct VDiagnostic {
    std::string file;
    unsigned int line = 0;
    unsigned int column = 0;
    std::string message;
};

// Either a model or at least one error, never both.
struct VReadResult {
    std::unique_ptr<NMDX40::VMdx> pModel;
    std::vector<VDiagnostic> errors;
};

class IModelSource {
public:
    virtual ~IModelSource() = default;
    // `path` is UTF-8. With `strict`, a missing mandatory member is an error.
    virtual VReadResult Read(const std::string& path, bool strict) = 0;
};

} // namespace NMdx40To30
