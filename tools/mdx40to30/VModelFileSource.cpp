#include "VModelFileSource.h"

#include "RoMDX40Model/MdxModel.h"

namespace NMdx40To30 {

// Until the model library can read its files, every input is refused plainly.
VReadResult VModelFileSource::Read(const std::string& path, bool)
{
    VReadResult result;
    result.errors.push_back({path, 0, 0, "reading MDX 4.0 files is not available in this build"});
    return result;
}

} // namespace NMdx40To30
