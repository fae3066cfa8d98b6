#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VSecurityDataWriter : public VMdxElementDataWriter {
public:
    void WriteBody(const NMDX40::VSecurityData& element) const;
};

} // namespace NRoMDX30Writer
