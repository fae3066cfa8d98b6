/*
 * Declares the writer for a physical and link layer, of which a protocol can hold several.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VPhysicalAndLinkLayerWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VPhysicalAndLinkLayer& layer) const;
    void WriteBody(const NMDX40::VPhysicalAndLinkLayer& layer) const;
};

} // namespace NRoMDX30Writer
