#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VDeviationWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VDeviation& element) const;
    void WriteBody(const NMDX40::VDeviation& element) const;
};

} // namespace NRoMDX30Writer
