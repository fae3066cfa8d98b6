#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VApplicationLayerWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VApplicationLayer& element) const;
    void WriteBody(const NMDX40::VApplicationLayer& element) const;
};

} // namespace NRoMDX30Writer
