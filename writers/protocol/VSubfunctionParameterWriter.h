#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

// Its element is written in place by VSubfunctionsSupportedWriter.
class VSubfunctionParameterWriter : public VMdxElementDataWriter {
public:
    ~VSubfunctionParameterWriter() override;
};

} // namespace NRoMDX30Writer
