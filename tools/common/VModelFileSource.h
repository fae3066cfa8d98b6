#pragma once
// Models read from MDX 4.0 files.
#include "IModelSource.h"

namespace NTools {

class VModelFileSource final : public IModelSource {
public:
    VReadResult Read(const std::string& path, const VReadRequest& request) override;
};

} // namespace NTools
