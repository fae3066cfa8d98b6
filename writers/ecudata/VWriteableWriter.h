#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VWriteableWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VWriteable& element) const;
};

} // namespace NRoMDX30Writer
