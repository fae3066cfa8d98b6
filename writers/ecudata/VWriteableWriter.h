#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

// An access right: attributes only, no comment or processing instructions.
class VWriteableWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VWriteable& writeable) const;
};

} // namespace NRoMDX30Writer
