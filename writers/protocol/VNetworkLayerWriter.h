/*
 * Declares the network layer writer, which VProtocolWriter creates when a protocol has such a
 * layer.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VNetworkLayerWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VNetworkLayer& layer) const;
    void WriteBody(const NMDX40::VNetworkLayer& layer) const;
};

} // namespace NRoMDX30Writer
