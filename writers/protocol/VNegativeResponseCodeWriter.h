#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VNegativeResponseCodeWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VNegativeResponseCode& element) const;
    void WriteBody(const NMDX40::VNegativeResponseCode& element) const;
};

} // namespace NRoMDX30Writer
