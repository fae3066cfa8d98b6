#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VMemoryAreaWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VMemoryArea& element) const;
};

} // namespace NRoMDX30Writer
