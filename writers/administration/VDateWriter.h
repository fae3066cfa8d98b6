#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VDateWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VDate& element) const;
    void WriteBody(const NMDX40::VDate& element) const;
};

} // namespace NRoMDX30Writer
