#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

// An access right: attributes only, no comment or processing instructions.
class VReadableWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VReadable& readable) const;
};

} // namespace NRoMDX30Writer
