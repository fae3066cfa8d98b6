#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VPhysicalAddressingSupportedWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VPhysicalAddressingSupported& element) const;
};

} // namespace NRoMDX30Writer
