#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

// Its element is written in place by VSecurityLevelWriter.
class VRequestSeedSfWriter : public VMdxElementDataWriter {
public:
    ~VRequestSeedSfWriter() override;
};

} // namespace NRoMDX30Writer
