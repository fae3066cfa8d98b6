#pragma once
#include "RoMDX30Writer/IRoMDX30Writer.h"

namespace NRoMDX30Writer {

class VRoMDX30WriterImpl final : public IRoMDX30Writer {
public:
    WriteResult Write(NMDX40::VMdx& model, const wchar_t* path, int layout) override;
};

} // namespace NRoMDX30Writer
