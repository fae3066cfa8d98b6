#include "VModelFileSource.h"

#include "RoMDX40Model/VMdxReader.h"

#include <filesystem>

namespace NMdx40To30 {

VReadResult VModelFileSource::Read(const std::string& path, bool strict)
{
    NMDX40::VMdxReaderOptions options;
    options.strict = strict;
    NMDX40::VMdxReadResult read = NMDX40::VMdxReader(options).ReadFile(std::filesystem::u8path(path));

    VReadResult result;
    result.pModel = std::move(read.pModel);
    for (const NMDX40::VMdxReadError& error : read.errors)
        // Named as the user spelled it, so every message of one input begins alike.
        result.errors.push_back({path, error.nLine, error.nColumn, error.message});
    return result;
}

} // namespace NMdx40To30
