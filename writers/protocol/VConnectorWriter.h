#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VConnectorWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VConnector& element) const;
    void WriteBody(const NMDX40::VConnector& element) const;
};

} // namespace NRoMDX30Writer
