/*
 * Declares the protocol writer, the entry point from which the layer writers are called.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VProtocolWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VProtocol& protocol) const;
    void WriteBody(const NMDX40::VProtocol& protocol) const;
};

} // namespace NRoMDX30Writer
