#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

// The writer of NMDX40::VFixedBytes. Its element is written in place by
// VSecurityDataWriter::WriteBody, so it has no operations of its own.
class VFixedBytesWriter : public VMdxElementDataWriter {
public:
    ~VFixedBytesWriter() override;
};

} // namespace NRoMDX30Writer
