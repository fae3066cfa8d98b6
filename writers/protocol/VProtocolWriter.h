#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VProtocolWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VProtocol& element) const;
    void WriteBody(const NMDX40::VProtocol& element) const;
};

} // namespace NRoMDX30Writer
