/*
 * Declares the pin writer, which VConnectorWriter applies to a connector's pin collection.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VPinWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VPin& pin) const;
    void WriteBody(const NMDX40::VPin& pin) const;
};

} // namespace NRoMDX30Writer
