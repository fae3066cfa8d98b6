#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VSessionWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VSession& element) const;
    void WriteBody(const NMDX40::VSession& element) const;
};

} // namespace NRoMDX30Writer
