#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VSubFieldWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VSubField& element) const;
};

} // namespace NRoMDX30Writer
