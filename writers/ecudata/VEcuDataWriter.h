#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VEcuDataWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VEcuData& element) const;
};

} // namespace NRoMDX30Writer
